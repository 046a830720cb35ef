#!/usr/bin/env python3
"""Lists the public classes and free functions of the API reference that have no description.

Reads Doxygen's XML output (XML_DIR); prints one line for each class, struct or union and each
function at namespace or file level whose description is empty, and exits 1 when there is any.
Usage: undocumented.py XML_DIR
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def described(element):
    return any("".join(element.find(tag).itertext()).strip() for tag in ("briefdescription", "detaileddescription")
               if element.find(tag) is not None)


def main(xml_dir):
    xml_dir = Path(xml_dir)
    index = ET.parse(xml_dir / "index.xml").getroot()
    missing, checked = [], 0
    for compound in index.findall("compound"):
        kind = compound.get("kind")
        if kind not in ("class", "struct", "union", "namespace", "file"):
            continue
        root = ET.parse(xml_dir / (compound.get("refid") + ".xml")).getroot().find("compounddef")
        if root.get("prot", "public") != "public":
            continue
        where = root.find("location")
        place = where.get("file") + ":" + where.get("line", "?") if where is not None else "?"
        name = root.findtext("compoundname")
        # A detail namespace holds what the templates of the API need, not API of its own.
        if "_detail" in name or "::detail" in name:
            continue
        if kind in ("class", "struct", "union"):
            checked += 1
            if not described(root):
                missing.append(f"{place}: {kind} {name}")
            continue
        for member in root.iter("memberdef"):
            if member.get("kind") != "function":
                continue
            # A function of a namespace is listed in the file's compound too: count it once.
            if kind == "file" and "::" in (member.findtext("qualifiedname") or ""):
                continue
            checked += 1
            if not described(member):
                loc = member.find("location")
                missing.append(f"{loc.get('file')}:{loc.get('line')}: function {member.findtext('qualifiedname') or member.findtext('name')}")
    for line in sorted(set(missing)):
        print(line)
    print(f"{len(set(missing))} of {checked} public classes and free functions have no description", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
