#!/usr/bin/env python3
"""Writes system_golden.V85: a small system laid out block by block from the
file format, independently of the program's writer. The state is the one that
tests/core/output/system_file_test.cpp builds in GoldenState()."""

def default_points():
    # sum max, sum min, sum require, product require, active, sum active, product active,
    # product max mantissa, product max exponent, product min mantissa, product min exponent
    return dict(smax=800, smin=0, sreq=1, preq=1, act=0, sact=0, pact=0, pmaxm=100, pmaxe=12, pminm=1, pmine=0)

out = []
def put(*values):
    out.extend(str(v) for v in values)

put("V86-6", "Lördagssystem", "DD")
put(0, 1, 0, 0, 1)          # pairs forbidden
put(0, 0, 1)                # triples
put(1, 0, 0)                # quads
for r in range(1, 9):
    for h in range(1, 16):
        put(r * 10 + h)     # horse shares
put(2, 3)                   # coupon count, row count
groups = {(1, 1): 1, (1, 2): 2, (2, 3): 3, (8, 15): 4}
for r in range(1, 9):
    for row in range(5):
        for e in range(16):
            if row == 0:
                put(groups.get((r, e), 0) if e else 0)
            elif e == 0:
                put(sum(1 for (rr, h), g in groups.items() if rr == r and g == row))
            else:
                put(1 if groups.get((r, e)) == row else 0)
for k in range(9):
    for g in range(1, 5):
        put(0 if (k, g) == (3, 2) else 1, 1 if k > 2 else 0)

put("ktrl 0")
cells = {(0, 0, 1), (1, 1, 1), (2, 3, 1)}
for r in range(9):
    for g in range(5):
        for c in range(101):
            put(1 if (r, g, c) in cells else 0)
def disabled(k, c):
    return 0 if (c == 1 and k <= 2) else 1
for k in range(9):
    for i in range(101):
        put(1 if (k, i) == (2, 1) else 0)
        put((0 if k == 0 else disabled(k - 1, 100)) if i == 0 else disabled(k, i))
put(4)
for r in range(1, 8):
    put("Nej" if r == 3 else "Ja")
put("ktrl 1,8", "Ja")

put("ktrl 2")
for r in range(1, 9):
    for i in range(1, 16):
        horse = {1: 2, 2: 1}.get(i, i) if r == 2 else i
        put(i, horse, horse)
    put(*((4, 0) if r == 5 else (1, 2)))

put("ktrl 3", "3 rader, 2 kup.   1,50 kr", "Max 4 rader", "4 hästar", "JA", "NEJ", "JA", "NEJ")
put(1000, 5000000, 1)
for c in range(1, 101):
    put(1 if c == 7 else 0)

put("ktrl 4")
for k in range(9):
    put(1 if k == 0 else 0)
for k in range(9):
    put(1 if k > 3 else 0)
for r in range(9):
    for h in range(16):
        put(1 if (r, h) in {(1, 5), (2, 6)} else 0)

points = {c: default_points() for c in range(1, 101)}
points[3].update(act=1, smax=400, smin=20)
points[9].update(sact=1)
values = {(1, 1, 3): 10, (8, 15, 3): 100}
put("ktrl 5", 1)
for c in range(1, 101):
    put(points[c]["act"])
in_use = [c for c in range(1, 101) if c in (3, 9)]
for c in range(1, 101):
    put(1 if c in in_use else 0)
for c in in_use:
    put(points[c]["smax"], points[c]["smin"])
    for r in range(1, 9):
        for h in range(1, 16):
            put(values.get((r, h, c), 0))

put("ktrl 6")
for h in range(1, 16):
    for k in range(9):
        put(1 if (h, k) == (15, 8) else 0)
for h in range(1, 16):
    for s in range(1, 21):
        put(1 if s == 1 and h in (1, 2) else 0)
for s in range(1, 21):
    put(*((2, 1, 1, 0) if s == 1 else (8, 0, 0, 0)))
put(1)

put("ktrl 7")
for c in range(1, 101):
    p = points[c]
    put(p["sact"], p["pact"], p["sreq"], p["preq"], p["pminm"], p["pmaxm"], p["pmine"], p["pmaxe"], 1 if c == 7 else 0)

put("ktrl 8")
put(*[1 if i == 3 else 0 for i in range(1, 9)])
put(*[1 if i == 0 else 0 for i in range(9)])
put(*[1 if i == 2 else 0 for i in range(1, 5)])

put("ktrl 9")
for r in range(1, 9):
    for h in range(1, 16):
        put(*((50, 100) if (r, h) == (1, 1) else (0, 0)))
put(*[150 if r == 1 else 0 for r in range(1, 9)])
put(3)
for r in range(1, 9):
    put(10001 if r == 1 else 1, 10000 * r if r <= 5 else 100 * (r - 5), 7)

put("ktrl 10")
for c in range(1, 101):
    put("Favoriter" if c == 7 else "0", "Poäng" if c == 3 else "0")
for r in range(1, 9):
    for h in range(1, 16):
        put(1 if (r, h) == (2, 3) else 0, 1, 12 if (r, h) == (1, 1) else 0)
        if (r, h) == (1, 1):
            put("Åsa Boy", "Örjan K", "3,45")
        else:
            put("0", "", "0")

put("ktrl 11")
for r in range(1, 9):
    for h in range(1, 16):
        put({(1, 1): 2, (8, 15): 3}.get((r, h), 0))

with open("system_golden.V85", "wb") as f:
    f.write("".join(line + "\r\n" for line in out).encode("cp1252"))
print(len(out), "lines")
