#!/usr/bin/python3
"""Makes a face whose figures are lining (0-9 as tall as capitals) out of one
whose figures are old style by default, by pointing the digits at the
lining glyphs of its own "lnum" feature. Call signs and QTH locators in an
old-style face read "DLoABC" for DL0ABC; with this face they cannot be
misread. The face gets a name of its own, as the SIL Open Font License asks
of a modified font.

    ziffern.py QUELLE.otf ZIEL.otf FAMILIE
"""
import sys

from fontTools.ttLib import TTFont


def lining(font):
    """The lining glyph for each digit glyph, from the font's lnum feature."""
    gsub = font["GSUB"].table
    zuordnung = {}
    for eintrag in gsub.FeatureList.FeatureRecord:
        if eintrag.FeatureTag != "lnum":
            continue
        for nummer in eintrag.Feature.LookupListIndex:
            for teil in gsub.LookupList.Lookup[nummer].SubTable:
                zuordnung.update(getattr(teil, "mapping", None) or {})
    return zuordnung


def main():
    if len(sys.argv) != 4:
        sys.exit("Aufruf: ziffern.py QUELLE.otf ZIEL.otf FAMILIE")
    quelle, ziel, familie = sys.argv[1:]
    font = TTFont(quelle)
    zuordnung = lining(font)
    ziffern = 0
    for tafel in font["cmap"].tables:
        if not tafel.isUnicode():
            continue
        for code in range(ord("0"), ord("9") + 1):
            glyphe = tafel.cmap.get(code)
            if glyphe in zuordnung:
                tafel.cmap[code] = zuordnung[glyphe]
                ziffern += 1
    if ziffern == 0:
        sys.exit("ziffern.py: %s hat keine Versalziffern (lnum)" % quelle)
    stil = font["name"].getDebugName(2) or "Regular"
    for eintrag in font["name"].names:
        if eintrag.nameID in (1, 16):
            eintrag.string = familie
        elif eintrag.nameID in (3, 4, 18):
            eintrag.string = "%s %s" % (familie, stil)
        elif eintrag.nameID == 6:
            eintrag.string = ("%s-%s" % (familie, stil)).replace(" ", "")
    if "CFF " in font:
        cff = font["CFF "].cff
        oben = cff.topDictIndex[0]
        oben.FamilyName = familie
        oben.FullName = "%s %s" % (familie, stil)
        cff.fontNames = [("%s-%s" % (familie, stil)).replace(" ", "")]
    font.save(ziel)


if __name__ == "__main__":
    main()
