#!/usr/bin/env python3
"""Cuts the CJK font collections down to the characters of the string table.

usage: subset_cjk_fonts.py HB_SUBSET STRING_TABLE OUTPUT_DIR COLLECTION:FACE:NAME...

Each COLLECTION:FACE pair (a .ttc and a face index) becomes OUTPUT_DIR/NAME, holding
every character any text of the table uses plus printable ASCII, so a run in
Japanese, Korean or Chinese maps a few hundred kilobytes of font instead of the
whole collection. A text outside the table (none is shown today) would miss
glyphs; tools/text_check runs on these same files and says so.
"""
import os
import subprocess
import sys


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    hb_subset, table, out_dir, faces = argv[1], argv[2], argv[3], argv[4:]
    chars = set(chr(c) for c in range(0x20, 0x7F))
    with open(table, encoding="utf-8") as f:
        for line in f:
            key_and_texts = line.rstrip("\r\n").split("\t", 1)
            if len(key_and_texts) == 2:
                chars.update(key_and_texts[1].replace("\t", ""))
    os.makedirs(out_dir, exist_ok=True)
    text_file = os.path.join(out_dir, "cjk_characters.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))
    for shape in faces:
        collection, face, name = shape.rsplit(":", 2)
        output = os.path.join(out_dir, name)
        result = subprocess.run([hb_subset, f"--face-index={face}", f"--text-file={text_file}",
                                 f"--output-file={output}", collection], capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"{collection} face {face}: hb-subset failed: {result.stderr.strip()}")


if __name__ == "__main__":
    main(sys.argv)
