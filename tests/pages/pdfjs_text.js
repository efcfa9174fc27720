// Prints the text of every page of a PDF as pdf.js (the browsers' viewer) reads it.
// Usage: node pdfjs_text.js FOLDER-WITH-PDFJS-DIST FILE.pdf
const path = require("path");
const pdfjs = require(path.join(process.argv[2], "node_modules/pdfjs-dist/legacy/build/pdf.js"));
const fs = require("fs");

(async () => {
  const data = new Uint8Array(fs.readFileSync(process.argv[3]));
  const document = await pdfjs.getDocument({ data, verbosity: 0 }).promise;
  for (let number = 1; number <= document.numPages; ++number) {
    const page = await document.getPage(number);
    const content = await page.getTextContent();
    console.log(content.items.map((item) => item.str + (item.hasEOL ? "\n" : "")).join(""));
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
