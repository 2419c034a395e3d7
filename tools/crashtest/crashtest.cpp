// Crash durability: plays each walkthrough headless and kills the program with SIGKILL at seeded
// commit points (before a commit starts, with half its rows written, or after it is durable but
// before it is logged), then checks the saves as a new process finds them:
//   - the database passes PRAGMA integrity_check;
//   - its content is exactly what the killed process last committed (nothing half-written,
//     nothing of a completed turn missing);
//   - continuing the game in a new process loads a record that equals the store;
//   - from that continued state the game can still be finished: the walkthrough is replayed over
//     it, every step that finds its object gone ("try") passed over, to the ending and the cup;
//   - a wiped run never comes back: besides the seeded points, every walkthrough is killed at its
//     ending's clear, and a game saved half-way is killed at its "Start over", in each of the three
//     moments; the game's rows are then either all of the old run or none of it.
// Usage: crashtest APP ASSETS POINTS SEED WALKTHROUGH...
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/crash_probe.h"
#include "state/gamevar.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  int status = 0;
  std::string out;
};

// Runs the program with extra environment; standard output is captured.
Run runApp(const std::string& app, const std::vector<std::string>& args,
           const std::map<std::string, std::string>& env, const fs::path& outFile) {
  Run r;
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::FILE* out = std::freopen(outFile.c_str(), "w", stdout);
    std::FILE* err = std::freopen("/dev/null", "w", stderr);
    (void)out;
    (void)err;
    std::vector<char*> argv{const_cast<char*>(app.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(app.c_str(), argv.data());
    _exit(127);
  }
  waitpid(pid, &r.status, 0);
  std::ifstream in(outFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.out = ss.str();
  return r;
}

struct Log {
  long lastCommitted = 0;
  std::uint64_t committed = et::ContentDigest().value();  // nothing committed: empty
  std::vector<std::uint64_t> pendingAfter;                // pending digests after it
  long pendingCount = 0;
  std::vector<long> clears;  // the commits that clear a store
};

Log readLog(const fs::path& p) {
  Log log;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string what, hex, tag;
    long n = 0;
    if (!(fields >> what >> n >> hex)) continue;
    fields >> tag;
    const std::uint64_t d = std::stoull(hex, nullptr, 16);
    if (what == "committed") {
      log.lastCommitted = n;
      log.committed = d;
      log.pendingAfter.clear();
    } else {
      ++log.pendingCount;
      log.pendingAfter.push_back(d);
      if (tag == "clear") log.clears.push_back(n);
    }
  }
  return log;
}

using Rows = std::map<std::string, std::string>;  // key -> value

struct Disk {
  bool intact = false;
  std::uint64_t digest = 0;
  std::map<std::string, Rows> bools;  // store -> key -> "0"/"1"
  std::map<std::string, Rows> rows;   // store -> every key
};

std::set<std::string> g_saved;

Disk readDisk(const fs::path& db) {
  Disk d;
  sqlite3* h = nullptr;
  if (!fs::exists(db)) {
    d.intact = true;
    d.digest = et::ContentDigest().value();
    return d;
  }
  if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) return d;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
  d.intact = sqlite3_step(st) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  et::ContentDigest digest;
  g_saved.clear();
  if (sqlite3_prepare_v2(h, "SELECT store, key, type, value FROM kv ORDER BY store, key", -1, &st,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto text = [st](int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      const int type = sqlite3_column_int(st, 2);
      digest.add(text(0), text(1), type, text(3));
      if (type == 0) d.bools[text(0)][text(1)] = text(3);
      d.rows[text(0)][text(1)] = text(3);
      if (text(1) == "saved") g_saved.insert(text(0));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
  d.digest = digest.value();
  return d;
}

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The walkthrough's game steps, after the line that starts the new game, as a script that plays on
// over a continued game: steps whose object is gone are passed over, and a panel item is scrolled
// into view before it is used, since the continued column holds other items than the walkthrough's.
std::string finishingScript(const std::vector<std::string>& walkthrough, int game) {
  const std::string g = std::to_string(game);
  std::string out = "wait 9000\npress-on AppRoot/no" + g + "\nwait 200\nclick-on AppRoot/gmaemc" +
                    g + "/continuebtn\nwait 200\nclick-on AppRoot/gmaemc" + g +
                    "/Playgame2\nwait 800\n";
  bool started = false;
  for (const std::string& line : walkthrough) {
    const std::string verb = line.substr(0, line.find(' '));
    if (!started) {
      started = line.find("/Playgame2") != std::string::npos;
      continue;
    }
    if (verb == "click-on" || verb == "press-on" || verb == "drag") {
      const std::string rest = line.substr(verb.size() + 1);
      const std::string path = rest.substr(0, rest.find(' '));
      if (path.find("/inventary/i") != std::string::npos) out += "try reveal " + path + "\n";
      out += "try " + line + "\n";
    } else if (verb != "dump") {
      out += line + "\n";
    }
  }
  return out + "dump record " + g + "\ndump frame AppRoot/cup" + g + "\n";
}

const char* storeOf(int game) {
  return game == 1 ? "nimbra143" : game == 2 ? "nimbra1433" : "nimbra143ddd";
}

int gameOf(const std::string& script) {
  const std::string name = fs::path(script).filename().string();
  return name.size() > 4 && name.rfind("game", 0) == 0 ? name[4] - '0' : 0;
}

// What the game's rows may be after a kill at a clear: all of the old run, or only keys of the
// new one (`allowed`).
struct Wipe {
  bool active = false;
  std::uint64_t start = 0;  // the digest of the saves the run starts from
  Rows old;
  std::set<std::string> allowed;
};

struct KillPoint {
  std::size_t script;  // index of the walkthrough
  long at;             // commit number
  const char* mode;
  long index;
  std::string run;    // the script killed; empty: the walkthrough itself
  fs::path prepared;  // data directory it starts from; empty: none
  Wipe wipe;
};

struct Outcome {
  bool passed = false;
  bool continued = false;
  std::string failure;
};

struct Setup {
  std::string app;
  std::vector<std::string> scripts;
  std::map<std::string, std::string> base;
  fs::path work;
};

// One kill point: the killed run, the checks of its saves, the continued game played to its end.
Outcome tryPoint(const Setup& setup, const KillPoint& kill) {
  const std::string& app = setup.app;
  const auto& scripts = setup.scripts;
  const auto& base = setup.base;
  const fs::path& work = setup.work;
  bool continued = false;
  const std::size_t w = kill.script;
  const long at = kill.at;
  const char* mode = kill.mode;
  const long i = kill.index;
  const fs::path dir = work / ("run" + std::to_string(i));
  const fs::path log = work / ("run" + std::to_string(i) + ".log");
  auto env = base;
  env["ET_COMMIT_LOG"] = log.string();
  env["ET_CRASH_AT"] = std::to_string(at);
  env["ET_CRASH_MODE"] = mode;
  fs::remove_all(dir);
  if (!kill.prepared.empty()) fs::copy(kill.prepared, dir, fs::copy_options::recursive);
  const std::string& killed = kill.run.empty() ? scripts[w] : kill.run;
  const Run r =
      runApp(app, {"--headless", "--seed", "7", "--data-dir", dir.string(), "--script", killed},
             env, work / ("out" + std::to_string(i) + ".txt"));
  const std::string where = killed + " commit " + std::to_string(at) + " " + mode;
  if (!WIFSIGNALED(r.status) || WTERMSIG(r.status) != SIGKILL) {
    return {false, false, where + ": the program was not killed"};
  }
  Log l = readLog(log);
  if (l.lastCommitted == 0 && kill.wipe.active) l.committed = kill.wipe.start;
  const Disk d = readDisk(dir / "saves.sqlite");
  bool matches = d.digest == l.committed;
  // Killed after the commit was durable but before its line: the disk is one commit ahead.
  if (!matches && std::string(mode) == "after" && !l.pendingAfter.empty())
    matches = d.digest == l.pendingAfter.back();
  if (!d.intact) {
    return {false, false, where + ": integrity_check failed"};
  }
  if (!matches) {
    return {false, false, where + ": the saves differ from the last commit"};
  }
  // Continue in a new process; its record must equal the store.
  const int game = gameOf(scripts[w]);
  const std::string store = storeOf(game);
  // A finished game keeps only its mark; a run started over keeps nothing of the old one.
  const Rows& gameRows = d.rows.count(store) ? d.rows.at(store) : Rows{};
  const bool over = gameRows.count("gameover") > 0;
  if ((over || !gameRows.count("saved")) && gameRows.size() > (over ? 1u : 0u)) {
    return {false, false, where + ": rows of a finished or wiped run are still saved"};
  }
  if (kill.wipe.active && gameRows != kill.wipe.old)
    for (const auto& [key, value] : gameRows)
      if (!kill.wipe.allowed.count(key)) {
        return {false, false, where + ": '" + key + "' of the wiped run came back"};
      }
  if (game && g_saved.count(store)) {
    const std::string g = std::to_string(game);
    const fs::path cont = work / ("continue" + std::to_string(i) + ".script");
    std::ofstream(cont) << "wait 9000\npress-on AppRoot/no" << g << "\nclick-on AppRoot/gmaemc" << g
                        << "/continuebtn\nclick-on AppRoot/gmaemc" << g
                        << "/Playgame2\nwait 100\ndump record " << g << "\ndump store " << g
                        << "\n";
    const Run c = runApp(
        app, {"--headless", "--seed", "7", "--data-dir", dir.string(), "--script", cont.string()},
        base, work / ("cont" + std::to_string(i) + ".txt"));
    if (!WIFEXITED(c.status) || WEXITSTATUS(c.status) != 0) {
      return {false, false, where + ": continuing failed"};
    }
    std::istringstream lines(c.out);
    std::string recordLine, storeLine;
    std::getline(lines, recordLine);
    std::getline(lines, storeLine);
    const auto record = nlohmann::json::parse(recordLine, nullptr, false);
    const auto live = nlohmann::json::parse(storeLine, nullptr, false);
    std::set<std::string> flags, liveTrue;
    if (record.is_object() && record.contains("flags"))
      for (const auto& f : record["flags"]) flags.insert(f.get<std::string>());
    if (live.is_object() && live.contains("keys"))
      for (const auto& k : live["keys"])
        if (k["type"] == "boolean" && k["value"] == true)
          liveTrue.insert(k["key"].get<std::string>());
    // Nothing the killed process committed is lost, and the continued record equals its store.
    bool same = true;
    static const std::map<std::string, std::string> none;
    auto found = d.bools.find(store);
    const auto& rows = found == d.bools.end() ? none : found->second;
    for (const auto& [key, value] : rows)
      if (value == "1" && et::Gamevar::isFlagName(key) && !flags.count(key)) same = false;
    for (const std::string& flag : et::Gamevar::flagNames())
      if (flags.count(flag) != liveTrue.count(flag)) same = false;
    if (!same) {
      return {false, false, where + ": the continued record differs from the store"};
    }
    // Play on from there to the ending.
    const fs::path finish = work / ("finish" + std::to_string(i) + ".script");
    std::ofstream(finish) << finishingScript(readLines(scripts[w]), game);
    const Run f = runApp(
        app, {"--headless", "--seed", "7", "--data-dir", dir.string(), "--script", finish.string()},
        base, work / ("finish" + std::to_string(i) + ".txt"));
    std::istringstream flines(f.out);
    std::string finalRecord, cupLine;
    std::getline(flines, finalRecord);
    std::getline(flines, cupLine);
    const auto done = nlohmann::json::parse(finalRecord, nullptr, false);
    const auto cup = nlohmann::json::parse(cupLine, nullptr, false);
    if (!WIFEXITED(f.status) || WEXITSTATUS(f.status) != 0 || !done.is_object() ||
        done.value("gameover", false) != true || !cup.is_object() ||
        cup.value("visible", false) != true) {
      return {false, false, where + ": the continued game could not be finished"};
    }
    continued = true;
  }
  fs::remove_all(dir);
  fs::remove(log);
  for (const char* f : {"out", "continue", "cont", "finish"})
    for (const char* ext : {".txt", ".script"}) fs::remove(work / (f + std::to_string(i) + ext));
  return {true, continued, {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: crashtest APP ASSETS POINTS SEED WALKTHROUGH...\n");
    return 2;
  }
  const std::string app = argv[1];
  const std::string assets = argv[2];
  const long points = std::strtol(argv[3], nullptr, 10);
  std::mt19937_64 rng(std::strtoull(argv[4], nullptr, 10));
  std::vector<std::string> scripts(argv + 5, argv + argc);
  const fs::path work = fs::temp_directory_path() / ("et-crashtest-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  const std::map<std::string, std::string> base{{"ET_ASSETS", assets},
                                                {"SDL_AUDIODRIVER", "dummy"}};

  // How many commits each walkthrough makes when nothing goes wrong.
  std::vector<long> commits;
  std::vector<long> endingClears;  // the last clear of each walkthrough: its ending
  for (const auto& s : scripts) {
    const fs::path dir = work / "clean";
    fs::remove_all(dir);
    auto env = base;
    env["ET_COMMIT_LOG"] = (work / "clean.log").string();
    fs::remove(work / "clean.log");
    const Run r =
        runApp(app, {"--headless", "--seed", "7", "--data-dir", dir.string(), "--script", s}, env,
               work / "out.txt");
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) {
      std::fprintf(stderr, "crashtest: %s does not play through cleanly\n", s.c_str());
      return 1;
    }
    const Log clean = readLog(work / "clean.log");
    commits.push_back(clean.pendingCount);
    if (gameOf(s) && clean.clears.empty()) {
      std::fprintf(stderr, "crashtest: %s: its ending clears nothing\n", s.c_str());
      return 1;
    }
    endingClears.push_back(clean.clears.empty() ? 0 : clean.clears.back());
  }

  const char* modes[] = {"before", "during", "after"};
  std::vector<KillPoint> kills;
  for (long i = 0; i < points; ++i) {
    const std::size_t w = static_cast<std::size_t>(i) % scripts.size();
    const long at =
        1 + static_cast<long>(rng() % static_cast<unsigned long>(std::max(1L, commits[w])));
    kills.push_back({w, at, modes[i % 3], i, {}, {}, {}});
  }
  long index = points;
  // Each walkthrough's ending, killed at its clear.
  for (std::size_t w = 0; w < scripts.size(); ++w)
    if (endingClears[w] > 0)
      for (const char* mode : modes)
        kills.push_back({w, endingClears[w], mode, index++, {}, {}, {}});
  // Each game saved half-way, then started over and killed at that clear.
  for (std::size_t w = 0; w < scripts.size(); ++w) {
    const int game = gameOf(scripts[w]);
    if (!game) continue;
    const std::string g = std::to_string(game);
    const std::vector<std::string> lines = readLines(scripts[w]);
    const fs::path half = work / ("half" + g + ".script");
    std::ofstream(half) << [&] {
      std::string text;
      for (std::size_t n = 0; n < lines.size() / 2; ++n) text += lines[n] + "\n";
      return text;
    }();
    const fs::path prepared = work / ("half" + g);
    runApp(
        app,
        {"--headless", "--seed", "7", "--data-dir", prepared.string(), "--script", half.string()},
        base, work / "out.txt");
    const fs::path over = work / ("over" + g + ".script");
    std::ofstream(over) << "wait 9000\npress-on AppRoot/no" << g
                        << "\nwait 200\nclick-on AppRoot/gmaemc" << g
                        << "/Playgame1\nwait 200\nclick-on AppRoot/gmaemc" << g
                        << "/img/Playgame1\nwait 200\nclick-on AppRoot/gmaemc" << g
                        << "/Playgame2\nwait 800\n";
    // A clean start over from the same state: its clear, and the keys the new run writes.
    const fs::path clean = work / ("over" + g);
    fs::remove_all(clean);
    fs::copy(prepared, clean, fs::copy_options::recursive);
    auto env = base;
    env["ET_COMMIT_LOG"] = (work / "over.log").string();
    fs::remove(work / "over.log");
    runApp(app,
           {"--headless", "--seed", "7", "--data-dir", clean.string(), "--script", over.string()},
           env, work / "out.txt");
    const Log overLog = readLog(work / "over.log");
    Wipe wipe;
    wipe.active = true;
    const Disk before = readDisk(prepared / "saves.sqlite");
    const Disk after = readDisk(clean / "saves.sqlite");
    wipe.start = before.digest;
    if (before.rows.count(storeOf(game))) wipe.old = before.rows.at(storeOf(game));
    if (after.rows.count(storeOf(game)))
      for (const auto& [key, value] : after.rows.at(storeOf(game))) wipe.allowed.insert(key);
    if (!wipe.old.count("saved") || overLog.clears.empty()) {
      std::fprintf(stderr, "crashtest: %s: %s\n", scripts[w].c_str(),
                   wipe.old.count("saved") ? "starting over clears nothing"
                                           : "half of it saves no run to start over");
      return 1;
    }
    for (const char* mode : modes)
      kills.push_back({w, overLog.clears.back(), mode, index++, over.string(), prepared, wipe});
  }
  const long targeted = index - points;
  const Setup setup{app, scripts, base, work};

  // The points are independent: one worker process per processor this run may use.
  cpu_set_t cpus;
  const int jobs =
      sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? std::max(1, CPU_COUNT(&cpus)) : 1;
  std::vector<pid_t> workers;
  for (int j = 0; j < jobs; ++j) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::ofstream results(work / ("results" + std::to_string(j)));
      for (std::size_t n = static_cast<std::size_t>(j); n < kills.size();
           n += static_cast<std::size_t>(jobs)) {
        const Outcome o = tryPoint(setup, kills[n]);
        results << (o.passed ? (o.continued ? "continued" : "passed") : "failed ") << o.failure
                << '\n';
      }
      results.close();
      _exit(0);
    }
    workers.push_back(pid);
  }
  long passed = 0, continued = 0, reported = 0;
  std::vector<std::string> failures;
  for (std::size_t j = 0; j < workers.size(); ++j) {
    int status = 0;
    waitpid(workers[j], &status, 0);
    std::ifstream results(work / ("results" + std::to_string(j)));
    for (std::string line; std::getline(results, line); ++reported) {
      if (line == "continued") ++continued;
      if (line == "passed" || line == "continued") ++passed;
      if (line.rfind("failed ", 0) == 0) failures.push_back(line.substr(7));
    }
  }
  if (reported != index) failures.push_back("a worker stopped before its last kill point");
  fs::remove_all(work);
  for (const auto& f : failures) std::fprintf(stderr, "crashtest: %s\n", f.c_str());
  std::printf(
      "crashtest: %ld kill points (%ld of them at an ending's clear or a start over), %ld passed "
      "(%ld continued, compared and finished), %zu failed\n",
      index, targeted, passed, continued, failures.size());
  return failures.empty() ? 0 : 1;
}
