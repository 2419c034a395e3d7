"""The behaviour and params of every placement that has one (placeholders in the scene modules)."""
PATHS9 = "1: 2, 4, 5; 2: 1, 3; 3: 2, 5, 6; 4: 1, 7; 5: 1, 3, 7, 9; 6: 3, 9; 7: 4, 5, 8; 8: 7, 9; 9: 5, 6, 8"

def opener(gate, **kw):
    d = {"gate": gate}
    d.update(kw)
    return ("PuzzleOpener", d)

def state(gate, **kw):
    d = {"gate": gate}
    d.update(kw)
    return ("StateClip", d)

def code(solved, answer, needs=None, **kw):
    d = {"solved": solved, "answer": answer}
    if needs: d["needs"] = needs
    d.update(kw)
    return ("CodePuzzle", d)

B = {
    # pg1
    "PZ2": opener("clickNum2_Corrected", lock=2, unlock=13, end=14),
    "PZ4": opener("clickNum4_Corrected", lock=2, unlock=14, end=15),
    "DUCKS": state("h36", lock=2, unlock=9, end=10, obj=12),
    "ROUNDS1": state("h37", protocol="two-frame", obj=9, obj1=33),
    "PZ7": opener("clickNum6_Corrected", obj=21, obj1=39),
    "WIN4": ("TriggerClip", {"gate": "win4click", "protocol": "two-frame", "obj": 7}),
    "VIEW_pz20": code("clickNum2_Corrected", "1 4 1 1 1 1 2 1 5 1 1 1 1 6 1 3", "win2click", usesUp=7),
    "VIEW_pz40": code("clickNum4_Corrected", "2 2 2 2 2 2 2 2 2 2 1 1 1 1 1 1", "Clue2_Saw", usesUp=5),
    "VIEW_pz70": code("clickNum6_Corrected", "2 6 4 3", "Clue4_Saw"),
    # pg2
    "BOXS6": state("h32", lock=2, unlock=15, end=16),
    "PZ3": opener("clickNum3_Corrected", obj=5),
    "PZ19": opener("clickNum11_Corrected", obj=11, obj1=1),
    "BOX1": state("h40", lock=2, unlock=9, end=10, obj=20, obj1=23),
    "VIEW_pz30": code("clickNum3_Corrected", "6 3 5 4", "Clue5_Saw"),
    "VIEW_pz190": code("clickNum11_Corrected", "4 2 8 3 6", "h32"),
    # pg3
    "DOORS1": ("StateClip", {"protocol": "ungated", "lock": 2, "unlock": 18, "end": 19, "reveals": "pg7"}),
    "BALLS": ("SlotClip", {"slots": "12, 13, 14", "protocol": "two-frame", "partner": "doors1"}),
    "BOXS2": state("h34", lock=2, unlock=42, end=43, obj=10, obj1=38),
    "LANDS": state("h33", lock=2, unlock=10, end=11, obj=16, obj1=2),
    "PZ14": opener("clickNum8_Corrected", obj=14, obj1=40),
    "PZ1": opener("clickNum1_Corrected", obj=8, obj1=15),
    "VIEW_pz10": code("clickNum1_Corrected", "3 5 2", "win12click"),
    "VIEW_pz140": code("clickNum8_Corrected", "5 3 10 7", "Clue6_Saw"),
    # pg4
    "PZ18": opener("clickNum10_Corrected", obj=22, obj1=34),
    "BOARD1": state("h35", lock=2, unlock=15, end=16),
    "PZ11": opener("win12click", slots="26 27 28", end=3),
    "CHACHOLATE": ("SlotClip", {"slots": "29, 30, 31", "protocol": "two-frame", "obj": 4}),
    "PZ6": opener("win10click", obj=6, obj1=30),
    "BOXS4": state("h41", lock=2, unlock=9, end=10, obj=17, obj1=25),
    "VIEW_pz60": ("SequencePuzzle", {"solved": "win10click", "buttons": 2, "order": "2 1 2 1 2 1", "needs": "h35"}),
    "VIEW_pz110": ("SwitchPanelPuzzle", {"solved": "win12click"}),
    "VIEW_pz180": code("clickNum10_Corrected", "5 3 4 7", "Clue7_Saw"),
    # pg5
    "TORTS": state("h39", protocol="frame-1-only"),
    "WIN2": ("TriggerClip", {"gate": "win2click", "protocol": "frame-1-only"}),
    "TOYS": state("h38", protocol="two-frame", obj=19),
    "PZ13": opener("clickNum13_Corrected", slots="22 23 24 25", end=3, obj=32),
    "PZ5": opener("clickNum5_Corrected", obj=24, obj1=42),
    "VIEW_pz50": code("clickNum5_Corrected", "7 4 9 6 3", "h38"),
    "VIEW_pz130": ("PopupClip", None),
    "BOARD130": ("SwapPuzzle", {"solved": "clickNum13_Corrected", "tiles": 4, "form": "nested", "needs": "clickNum12_Corrected",
                                "usesUp": 2, "usesUpWith": "win11click"}),
    # pg6
    "DOORS2": ("StateClip", {"protocol": "ungated", "lock": 2, "unlock": 18, "end": 19, "reveals": "pg7"}),
    "MASKS": ("SlotClip", {"slots": "20, 21", "protocol": "two-frame", "partner": "doors2"}),
    "CLOCK12": code("clickNum12_Corrected", "3 5 2", "Clue8_Saw", form="nested", host="none", done="playFrom 2"),
    "PZ16": opener("clickNum9_Corrected", obj=18),
    "PZ8": opener("win11click", obj=28, obj1=41),
    "PZ15": opener("win13click", obj=31),
    "WIN1": ("TriggerClip", {"gate": "win1click", "lock": 2, "unlock": 22, "end": 23, "obj": 26}),
    "VIEW_pz80": ("SequencePuzzle", {"solved": "win11click", "order": "4 2 5 1 3", "needs": "clickNum12_Corrected",
                                     "usesUp": 2, "usesUpWith": "clickNum13_Corrected"}),
    "VIEW_pz150": ("PopupClip", None),
    "BOARD150": ("CountLockPuzzle", {"solved": "win13click", "answer": "4 6 2 5", "needs": "Clue3_Saw", "usesUp": 6, "form": "nested"}),
    "VIEW_pz160": code("clickNum9_Corrected", "3 5 7 2", "Clue10_Saw", usesUp="8 9 10 11"),
    # pg7
    "PZ9": ("GameEndClip", {"lock": 2, "reset": 6, "gameover": 6, "done": "clickNum14_Corrected", "opener": "hits", "popup": "pz90"}),
    "PZ90": ("PopupClip", None),
    "BOARD90": ("SwapPuzzle", {"solved": "clickNum14_Corrected", "tiles": 16, "form": "nested", "needs": "Clue1_Saw", "usesUp": 3}),
    "PZ17": opener("win15click", lock=2, unlock=13, end=14, obj=3),
    "LOTUS": ("SlotClip", {"slots": "15, 16, 17, 18, 19", "protocol": "two-frame", "obj": 29, "obj1": 35}),
    "WIN3": ("TriggerClip", {"gate": "win3click", "protocol": "frame-1-only"}),
    "BOXS3": state("h42", lock=2, unlock=29, end=30, obj=27, obj1=37),
    "PZ12": opener("clickNum7_Corrected", obj=13, obj1=36),
    "VIEW_pz120": code("clickNum7_Corrected", "2 1 2 1 2", "Clue9_Saw"),
    "VIEW_pz170": ("PopupClip", None),
    "BOARD170": ("AdjacentSwapPuzzle", {"solved": "win15click", "pieces": 9, "paths": PATHS9, "goal": "9 6 2 7 8 5 3 1 4",
                                        "needs": "win3click", "usesUp": 4, "form": "nested"}),
    # the window
    "PENCIL": ("SlotClip", {"slots": "8, 9, 10, 11", "protocol": "two-frame", "flags": "2=Clue10_Saw"}),
}
