// Checks HTML files against htmlvalidate.json beside this script and prints
// one line per error: "file:line:column: rule: message". Exit 0 when every
// file was read, whatever it holds; the caller judges the lines.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { HtmlValidate } from "html-validate";

const here = dirname(fileURLToPath(import.meta.url));
const config = JSON.parse(readFileSync(join(here, "htmlvalidate.json"), "utf8"));
// Element files beside the configuration are read here, as the loader takes
// only modules or objects.
config.elements = config.elements.map((e) =>
  e.startsWith("./") ? JSON.parse(readFileSync(join(here, e), "utf8")) : e,
);
const validator = new HtmlValidate(config);

for (const file of process.argv.slice(2)) {
  const report = await validator.validateString(readFileSync(file, "latin1"), file);
  for (const result of report.results)
    for (const m of result.messages)
      if (m.severity >= 2)
        console.log(`${file}:${m.line}:${m.column}: ${m.ruleId}: ${m.message}`);
}
