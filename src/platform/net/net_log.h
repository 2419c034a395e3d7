#pragma once

#include <functional>
#include <string>

namespace et::net {

// Where the network side reports what went wrong, one line per problem: stderr by default,
// a recorder in tests. The player sees nothing of it. Event thread only.
using NetLogSink = std::function<void(const std::string&)>;
void setNetLogSink(NetLogSink sink);  // empty: back to stderr
void netLog(const std::string& line);

}  // namespace et::net
