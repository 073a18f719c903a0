#!/usr/bin/env python3
"""Writes the synthetic start-list pages used by the start-list tests.

Each page is the text a user would get by selecting and copying a whole V85
start-list page: some lines above the page proper, the page's overview and
game-selection lines, then the eight races with their headers and horse
blocks. Two browsers (Chrome, Firefox) lay the copied lines out differently,
and each has a popular and a detailed list view. The horses are made up.

Run from this folder: python3 make_start_list_pages.py
"""

HORSES = [0, 10, 12, 12, 9, 11, 13, 8, 15]

# Lines that differ from the pattern, to exercise the readers.
SPECIAL_PERCENT = {
    (2, 3): "9,50%",
    (2, 4): "9,49%",
    (3, 1): "7%",
    (5, 2): "12,5%",
    (6, 6): "0,50%",
    (8, 15): "0,49%",
}
SPECIAL_ODDS = {(7, 1): "5,5", (7, 2): "EJ"}
# Chrome marks a scratched horse in its trend line; Firefox leaves the trend
# line empty or writes EJ below it.
SCRATCHED = {(4, 2), (6, 3)}
# Firefox: a horse whose block starts with an empty line.
EMPTY_FIRST_LINE = {(1, 5)}

NAMES = ["Ålandsflickan", "Bästa Blixten", "Carlo Örn", "Dimmans Dröm", "Eldfänger", "Frökens Val",
         "Gullpigg", "Hästhovs Ess", "Isväg", "Järnsida", "Kvickstart", "Ljusglimt", "Månfärd",
         "Norrsken", "Östanvind"]


def name(k, n):
    return f"{NAMES[n - 1]} {k}"


def driver(k, n):
    return f"Kusk {chr(64 + k)}{n}"


def percent(k, n):
    if (k, n) in SPECIAL_PERCENT:
        return SPECIAL_PERCENT[(k, n)]
    whole = (k * 7 + n * 13) % 40
    dec = (n * 37 + k * 11) % 100
    return f"{whole},{dec:02d}%"


def trend(k, n):
    v = ((k * 3 + n * 5) % 41) - 20
    return f"{'+' if v >= 0 else '-'}{abs(v) // 10},{abs(v) % 10}0"


def odds(k, n):
    if (k, n) in SPECIAL_ODDS:
        return SPECIAL_ODDS[(k, n)]
    v = 150 + ((k * 97 + n * 211) % 4000)
    return f"{v // 100},{v % 100:02d}"


def top(firefox):
    lines = ["Hoppa till innehåll", "Meny", "Logga in", "Spela", "ATG", "ÖverBlick", "Travet idag",
             "Välj dag, bana och spel", "V85, Bana Solvalla", "Lördag 12 december"]
    lines += ["" if firefox else "Solvalla", "Bana"]
    return lines


def filler(count):
    return [f"Spelförslag {i} - Tipsrad och kommentar" for i in range(1, count + 1)]


def race_header(k, firefox):
    # A at +2 (Chrome) or +3 (Firefox), B eight lines further, C four further.
    lines = [f"Avdelning {k}" if firefox else f"Avdelning {k},", f"Lopp {k + 3}"]
    if firefox:
        lines.append(f"Start 15:{k}0")
    lines.append("Solvalla")
    lines += ["Spelstopp", "Loppinformation", "Prissumma: 200 000 kr", "Visa loppinfo", "Lopp", "Distans",
              "Startmetod"]
    lines.append(f"V85-{k}")
    lines += ["Häst/Kusk", "V85%", "TREND%"]
    lines.append(f"{2140 if k % 2 else 1640} m Autostart")
    return lines


def chrome_horse(k, n, detailed):
    scratched = (k, n) in SCRATCHED
    t = "EJ" if scratched else trend(k, n)
    if detailed:
        return [name(k, n), f"{4 + n % 6} år valack", f"Tränare {n}", f"{driver(k, n)} (Tränare {n})",
                percent(k, n), t, odds(k, n), "Rekord 1.12,3a", f"Vinst {n * 3}%", "Prispengar 123 456 kr"]
    return [name(k, n), f"Tränare {n}", driver(k, n), percent(k, n), t, odds(k, n)]


def firefox_horse(k, n, detailed):
    first = ["", name(k, n), driver(k, n), f"Tränare {n}"] if (k, n) in EMPTY_FIRST_LINE else \
        [name(k, n), driver(k, n), f"Tränare {n}", f"{4 + n % 6} år"]
    if (k, n) == (4, 2):
        t, below = "", "EJ"          # no trend: scratched, the trend is the line below
    elif (k, n) == (6, 3):
        t, below = trend(k, n), "EJ"
    else:
        t, below = trend(k, n), ""
    lines = first + [percent(k, n), "Kr 123 456", t, below, odds(k, n)]
    if detailed:
        lines += ["Rekord 1.12,3a", "Starter 12", "Segrar 3", "Platser 4", "Form 1-2-3", f"Vinst {n * 3}%"]
    return lines


def page(firefox, detailed, pad):
    lines = top(firefox) + filler(pad)
    for k in range(1, 9):
        if k > 1 and not firefox:
            lines.append(f"Avdelning {k}")
        lines += race_header(k, firefox)
        for n in range(1, HORSES[k] + 1):
            lines += (firefox_horse if firefox else chrome_horse)(k, n, detailed)
        lines += ["Visa mer", ""]
    lines += ["Kundservice", "Spela ansvarsfullt", "ATG", "Integritet"]
    return lines


def write(file, lines):
    with open(file, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    write("startlist_chrome_popular.txt", page(False, False, 420))
    write("startlist_chrome_detailed.txt", page(False, True, 50))
    write("startlist_firefox_popular.txt", page(True, False, 330))
    write("startlist_firefox_detailed.txt", page(True, True, 20))
