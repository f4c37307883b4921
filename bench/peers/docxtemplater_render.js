// docxtemplater doing the wizard's work on the tagged template: each of the 25 tags
// ({placeholder}, split over the same runs as the placeholders) gets its text. A plain tag
// cannot open a paragraph, so a phrase's closing carriage return becomes a line break
// (linebreaks: true); the check counts a line break as a paragraph's end on this side.
// docxtemplater_render.js <replacements.json> <tagged template> <output> <rounds after the first>
// prints the first round's time and the median of the rounds after it, in milliseconds.
const fs = require('fs');
const PizZip = require('pizzip');
const Docxtemplater = require('docxtemplater');

const [replacementsFile, template, output, rounds] = process.argv.slice(2);
const data = {};
for (const r of JSON.parse(fs.readFileSync(replacementsFile, 'utf8'))) {
  data[r.placeholder.toLowerCase()] = r.text.replace(/\r$/, '\n');
}
const times = [];
for (let round = 0; round <= Number(rounds); ++round) {
  const start = process.hrtime.bigint();
  const zip = new PizZip(fs.readFileSync(template));
  const doc = new Docxtemplater(zip, { paragraphLoop: true, linebreaks: true });
  doc.render(data);
  fs.writeFileSync(output, doc.getZip().generate({ type: 'nodebuffer', compression: 'DEFLATE' }));
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
const rest = times.slice(1).sort((a, b) => a - b);
const n = rest.length;
const median = n === 0 ? times[0] : n % 2 ? rest[(n - 1) / 2] : (rest[n / 2 - 1] + rest[n / 2]) / 2;
console.log(times[0], median);
