// The text of a PDF file as pdf.js (the browsers' viewer) extracts it: the strings of each
// page's text content in their order, a line end where pdf.js ends a line, a form feed
// after each page.
//   node pdfjs_text.mjs PDFJS_FOLDER FILE
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

// pdf.js warns on the console about the canvas that text extraction does not need; the
// text alone goes to the standard output.
console.log = console.error;
const [folder, file] = process.argv.slice(2);
const pdf = join(folder, "node_modules", "pdfjs-dist", "legacy", "build", "pdf.mjs");
const pdfjs = await import(pathToFileURL(pdf).href);
const document = await pdfjs.getDocument({ data: new Uint8Array(await readFile(file)) }).promise;
let text = "";
for (let number = 1; number <= document.numPages; ++number) {
  const content = await (await document.getPage(number)).getTextContent();
  for (const item of content.items) text += item.str + (item.hasEOL ? "\n" : "");
  text += "\f";
}
process.stdout.write(text);
