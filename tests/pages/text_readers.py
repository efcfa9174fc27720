#!/usr/bin/python3
"""mivo's PDF pages read back by the PDF text readers that people use.

    text_readers.py READER MIVO EXAMPLES PDFJS_FOLDER
        mivo prints each sample to a PDF file and to its raw pages; READER (pdftotext,
        mutool, ghostscript, pypdf, pdfminer or pdfjs) extracts the PDF's text, and its
        words must be the words of the raw pages, in the same order.
    text_readers.py install-pdfjs PDFJS_FOLDER VERSION
        installs pdf.js (the npm package pdfjs-dist) into PDFJS_FOLDER, once per version.

Words are compared whitespace aside: any run of spaces, line ends and page ends is one
separator, since readers lay out the gaps between words and lines each in their own way.
The words themselves are compared strictly: a space inside a word (a glyph narrower than
its cells) or a lost space between two words is what a user of that reader sees when
copying or searching, so either fails. Both sides are compared in Unicode's compatibility
form (NFKC), as pdf.js hands its text out: it equates a micro sign with a Greek mu and
half-width with full-width forms, never two different letters; marks of writing direction
(which show nothing) are left out. A reader that is not installed fails, naming the
package that brings it.

What no PDF file can make a reader read right is listed in LIMITS, each limit with its
reason. A sample with limits for the reader is compared line by line: each line of the raw
pages must be read, in order, with its words in order; a word a limit leaves unchecked may
read as anything in its place (up to a few words, or nothing, even joined to the words
beside it), a line it leaves unchecked is not looked for. The test prints every word and
line it did not check, with the reason.
"""

import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"  # the interpreter that Debian's python3-* packages are for

# name, source (a file of the examples folder, or bytes), mivo's options.
SAMPLES = [
    ("report", "report.txt", "/AP+"),
    ("styled line",
     "~BNorthwind~b report, café naïve, привет, 日本語, ~Uunderlined~u words\r\n".encode(),
     "/AP+ /EP~"),
    ("UTF-8 page",
     "Crème brûlée, façade, jalapeño, Ångström, smörgåsbord, Øresund, Łódź, Dvořák\r\n"
     "Größe: 12 €, ½ kg, naïve coöperation, 1 ≤ 2 ≠ 3, “quoted” – dash — dash\r\n"
     "Русский: Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n"
     "Українська: Їжак ґедзь; Ελληνικά: Ξεσκεπάζω την ψυχοφθόρα βδελυγμία.\r\n"
     "Decomposed: cafe\u0301 nai\u0308ve man\u0303ana, as some systems write accents\r\n"
     "Name      Город     Πόλη      Count\r\n"
     "Zoë       Москва    Αθήνα        12\r\n".encode(),
     ""),
    ("code page 437 box drawing",
     "╔══════════╤═══════╗\r\n"
     "║ Region   │ Sales ║\r\n"
     "╟──────────┼───────╢\r\n"
     "║ Eastern  │  1.92 ║\r\n"
     "║ Süd      │  0.87 ║\r\n"
     "╚══════════╧═══════╝\r\n"
     "┌─┬─┐ ░▒▓█ ▄▀ ±≥≤÷° ½¼ αßΓπΣσµτ café à la carte, Ñoño, über\r\n".encode("cp437"),
     ""),
    ("CJK",
     "日本語の文章を正しく読めるか。カタカナ、ひらがな、漢字。\r\n"
     "中文：简体字和繁體字都可以。\r\n"
     "한국어 문장도 읽을 수 있습니다.\r\n"
     "品名      数量      単価\r\n"
     "東京      12        3,400\r\n"
     "大阪府    7         980\r\n"
     "mixed 日本語text and ｶﾀｶﾅ half-width\r\n".encode(),
     ""),
    ("multi-script sample", "scripts.txt", ""),  # when the examples have it
]

# The Debian package of each reader; pdf.js comes from npm.
PACKAGES = {
    "pdftotext": "poppler-utils",
    "mutool": "mupdf-tools",
    "ghostscript": "ghostscript",
    "pypdf": "python3-pypdf",
    "pdfminer": "python3-pdfminer",
}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def reader_command(reader, pdfjs_folder):
    """The command that prints the text of a PDF file, given as its last argument."""
    if reader == "pdftotext":
        # Its physical layout mode: the default mode flows the columns of a table and joins a
        # line that ends in a hyphen to the next, so a table's rule of dashes would swallow
        # the word below it.
        return ["pdftotext", "-layout", "-enc", "UTF-8"], ["-"]
    if reader == "mutool":
        return ["mutool", "draw", "-q", "-F", "txt", "-o", "-"], []
    if reader == "ghostscript":
        return ["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                "-sOutputFile=-"], []
    if reader == "pypdf":
        return [PYTHON, "-c", "import sys, pypdf\n"
                "for page in pypdf.PdfReader(sys.argv[1]).pages:\n"
                "    print(page.extract_text(), end='\\f')\n"], []
    if reader == "pdfminer":
        return [PYTHON, "-c", "import sys\n"
                "from pdfminer.high_level import extract_text\n"
                "print(extract_text(sys.argv[1]))\n"], []
    if reader == "pdfjs":
        return ["node", os.path.join(HERE, "pdfjs_text.mjs"), pdfjs_folder], []
    fail("no reader named " + reader)


def check_installed(reader, pdfjs_folder):
    if reader in ("pypdf", "pdfminer"):
        if not os.access(PYTHON, os.X_OK):
            fail(f"{PYTHON} is missing: install the Debian package {PACKAGES[reader]}")
        module = "pdfminer.high_level" if reader == "pdfminer" else reader
        found = subprocess.run([PYTHON, "-c", "import " + module], capture_output=True)
        if found.returncode != 0:
            fail(f"{reader} is not installed: install the Debian package {PACKAGES[reader]} "
                 "(scripts/install-deps)")
    elif reader == "pdfjs":
        if not shutil.which("node"):
            fail("node is missing: install the Debian package nodejs (scripts/install-deps)")
        if not os.path.isfile(os.path.join(pdfjs_folder, "node_modules", "pdfjs-dist",
                                           "legacy", "build", "pdf.mjs")):
            fail(f"pdf.js is not installed in {pdfjs_folder}: the test "
                 "pages.readers.install_pdfjs installs it with npm")
    else:
        program = reader_command(reader, pdfjs_folder)[0][0]
        if not shutil.which(program):
            fail(f"{program} is missing: install the Debian package {PACKAGES[reader]} "
                 "(scripts/install-deps)")


def install_pdfjs(folder, version):
    """npm install of pdfjs-dist into folder; nothing to do when that version is there."""
    package = os.path.join(folder, "node_modules", "pdfjs-dist", "package.json")
    if os.path.isfile(package) and f'"version": "{version}"' in open(package).read():
        print(f"pdf.js {version} is installed in {folder}")
        return
    if not shutil.which("npm"):
        fail("npm is missing: install the Debian package npm (scripts/install-deps)")
    os.makedirs(folder, exist_ok=True)
    # Text extraction needs no canvas, so the optional native canvas package stays out.
    ran = subprocess.run(["npm", "install", "--prefix", folder, "--no-save", "--omit=optional",
                          "--no-audit", "--no-fund", f"pdfjs-dist@{version}"],
                         capture_output=True, text=True)
    if ran.returncode != 0:
        fail(f"npm could not install pdfjs-dist@{version}:\n{ran.stdout}{ran.stderr}")
    print(f"pdf.js {version} installed in {folder}")


PRINTER_CONTROL = re.compile(rb"\x1b[(&][a-z]?-?[0-9]*[A-Z@]")


def page_text(raw):
    """The characters of raw pages as the renderer reads them: printer control strings
    left out, each line UTF-8 when it is, else code page 437, control characters blank."""
    lines = []
    for line in PRINTER_CONTROL.sub(b"", raw).split(b"\n"):
        try:
            text = line.decode("utf-8")
        except UnicodeDecodeError:
            text = line.decode("cp437")
        lines.append("".join(" " if ord(c) < 32 or 0x7F <= ord(c) < 0xA0 else c
                             for c in text))
    return "\n".join(lines)


# Marks of writing direction, which pdftotext puts around each right-to-left stretch so that
# its lines show in order; they are no part of any word.
DIRECTION_MARKS = dict.fromkeys([0x061C, 0x200E, 0x200F, *range(0x202A, 0x202F),
                                 *range(0x2066, 0x206A)])


def words(text):
    return unicodedata.normalize("NFKC", text).translate(DIRECTION_MARKS).split()


RIGHT_TO_LEFT = re.compile("[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]")


def right_to_left(word):
    return RIGHT_TO_LEFT.search(word) is not None


def beyond_first_plane(word):
    return any(ord(c) > 0xFFFF for c in word)


def one_of(*listed):
    listed = set(unicodedata.normalize("NFKC", word) for word in listed)
    return lambda word: word in listed


# What each reader cannot be made to read right by anything in the file, per sample: a
# reason, and which words or lines it leaves unchecked (a test of a word, or of a line's
# words as a whole).
LIMITS = {
    "mutool": [
        ("multi-script sample", "word", right_to_left,
         "mutool takes characters in the order they are drawn (display order, left to right) "
         "and honours no /ActualText, so right-to-left words read reversed; drawn in reading "
         "order instead, they would read right in mutool but wrong in pypdf, which turns round "
         "the right-to-left characters it is given, and in pdf.js, which then drops the "
         "spaces between them"),
        ("multi-script sample", "word", lambda word: "\u200d" in word,
         "mutool reads a /ToUnicode target of a character beyond the first plane and another "
         "as replacement signs, and a joiner of an emoji sequence shares its code with the "
         "emoji after it, since pdf.js drops a code that stands for a joiner alone"),
    ],
    "ghostscript": [
        ("multi-script sample", "word", beyond_first_plane,
         "Ghostscript 10.0 reads a /ToUnicode target of more than one UTF-16 unit a byte out "
         "of step: a character beyond the first plane is two units, however it is mapped"),
        ("multi-script sample", "word", lambda word: right_to_left(word) or word in ("12.50", "₪"),
         "Ghostscript reads the pieces of a line in the order they are shown, left to right, "
         "whatever the order drawn, and honours no /ActualText, so right-to-left words read "
         "reversed and a number in right-to-left text comes before the word it follows"),
    ],
    "pypdf": [
        ("multi-script sample", "word", one_of("بالعالم", "السعر", "25", "اليسار", "2024"),
         "pypdf 3.4 turns round each stretch of right-to-left characters as it reads them, "
         "the blanks after a word with it, so the word joins the number or column rule "
         "beside it"),
    ],
    "pdfminer": [
        ("multi-script sample", "line", lambda line: any(map(right_to_left, line)),
         "pdfminer reads characters in the order drawn, with no ordering of right-to-left "
         "text, and its layout takes right-to-left pieces, drawn apart from the text around "
         "them, for boxes of their own, placed elsewhere on the page"),
    ],
    "pdfjs": [
        ("multi-script sample", "word", right_to_left,
         "pdf.js puts right-to-left text in its own order: the words of a right-to-left "
         "stretch turned round, the spaces between Hebrew words and before numbers dropped; "
         "drawn in reading order instead, the words read in order but every space between "
         "them is dropped at the move back to the next"),
    ],
}


def unchecked(reader, sample):
    return [limit[1:] for limit in LIMITS.get(reader, []) if limit[0] == sample]


def compare_lines(expected_lines, got, limits):
    """Each line of expected words matched in order in the words read, but for the words
    and lines that the limits leave unchecked. Answers the faults and what was not
    checked, each as lines to print."""
    faults = []
    skipped = {}  # reason -> the words or lines it left unchecked
    read = " " + " ".join(got) + " "
    at = 0
    for line in expected_lines:
        reasons = [reason for kind, test, reason in limits if kind == "line" and test(line)]
        if reasons:
            skipped.setdefault(reasons[0], []).append("line " + " ".join(line))
            continue
        # An unchecked word is any text of up to 40 characters a word, the spaces around
        # it included; a stretch of them is one such gap.
        pattern, gap = "", 0
        for word in line + [None]:
            reasons = [reason for kind, test, reason in limits
                       if word is not None and kind == "word" and test(word)]
            if reasons:
                skipped.setdefault(reasons[0], []).append(word)
                gap += 1
                continue
            if gap:
                pattern = pattern.rstrip(" ") + ".{0,%d}?" % (40 * gap)
                gap = 0
            if word is not None:
                pattern += re.escape(word) + " "
        found = re.compile(r"(?<= )" + pattern).search(read, at)
        if found:
            at = found.end() - 1
        else:
            faults.append(f"  line {shown(line)} is not read in its place; read there: "
                          f"{shown(read[at:].split())}")
    return faults, [f"  {reason}: {shown(some, 40)}" for reason, some in skipped.items()]


def differences(expected, got, limit=8):
    """The first places where two word sequences differ, as lines to print."""
    lines = []
    matcher = difflib.SequenceMatcher(None, expected, got, autojunk=False)
    for tag, e1, e2, g1, g2 in matcher.get_opcodes():
        if tag == "equal":
            continue
        if len(lines) == limit:
            lines.append("  ...")
            break
        before = " ".join(expected[max(0, e1 - 3):e1])
        lines.append(f"  after «{before}»: expected {shown(expected[e1:e2])}, "
                     f"read {shown(got[g1:g2])}")
    return lines


def shown(some, most=12):
    return " ".join(f"«{word}»" for word in some[:most]) + (" ..." if len(some) > most else "") \
        if some else "nothing"


def run_mivo(mivo, source, output, options):
    ran = subprocess.run([mivo, source, output] + options.split(), capture_output=True)
    if ran.returncode != 0:
        fail(f"mivo {source} {output} {options} ended with {ran.returncode}:\n"
             + ran.stdout.decode(errors="replace"))


def main(argv):
    if len(argv) == 4 and argv[1] == "install-pdfjs":
        install_pdfjs(argv[2], argv[3])
        return
    if len(argv) != 5:
        fail(__doc__)
    reader, mivo, examples, pdfjs_folder = argv[1:2] + [os.path.abspath(a) for a in argv[2:]]
    check_installed(reader, pdfjs_folder)
    command, tail = reader_command(reader, pdfjs_folder)
    os.environ.update(PAPERSIZE="a4", SOURCE_DATE_EPOCH="749001600")
    faults = []
    with tempfile.TemporaryDirectory(prefix="mivo-readers.") as folder:
        os.chdir(folder)
        for number, (name, source, options) in enumerate(SAMPLES):
            # Each sample is printed from the folder, so its name in the page footer is short
            # enough to stay on the page.
            path = f"sample{number}.txt"
            if isinstance(source, bytes):
                with open(path, "wb") as file:
                    file.write(source)
            elif os.path.isfile(os.path.join(examples, source)):
                shutil.copyfile(os.path.join(examples, source), path)
            else:
                print(f"{name}: {source} is not among the examples yet")
                continue
            run_mivo(mivo, path, f"sample{number}.lst", options)
            run_mivo(mivo, path, f"sample{number}.pdf", options)
            with open(f"sample{number}.lst", "rb") as file:
                raw = page_text(file.read())
            expected = words(raw)
            ran = subprocess.run(command + [f"sample{number}.pdf"] + tail,
                                 capture_output=True, timeout=240)
            got = words(ran.stdout.decode("utf-8", errors="replace"))
            limits = unchecked(reader, name)
            if ran.returncode != 0:
                faults.append(f"{name}: {reader} ended with {ran.returncode}:\n"
                              + ran.stderr.decode(errors="replace"))
            elif limits:
                lines = [words(line) for line in raw.split("\n") if words(line)]
                wrong, skipped = compare_lines(lines, got, limits)
                print(f"{name}: {reader} is not checked on these words and lines, for what no "
                      "file can make it read right:\n" + "\n".join(skipped))
                if wrong:
                    faults.append(f"{name}: {reader} misreads what it is checked on\n"
                                  + "\n".join(wrong[:8]))
                else:
                    print(f"{name}: {reader} reads every other line and word, in order")
            elif got != expected:
                faults.append(f"{name}: {reader} reads {len(got)} words of "
                              f"{len(expected)}, differing\n" + "\n".join(differences(expected, got)))
            else:
                print(f"{name}: {reader} reads all {len(expected)} words")
    for fault in faults:
        print("FAIL: " + fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main(sys.argv)
