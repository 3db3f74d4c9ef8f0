// Dumps a Jet file as JSON through the npm package mdb-reader:
//   node le_mdb_reader.mjs <folder holding node_modules/mdb-reader> <file.mdb> [password]
// Dates become ISO texts, binary values hex.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [pasta, arquivo, senha] = process.argv.slice(2);
const pacote = join(pasta, "node_modules", "mdb-reader");
const meta = JSON.parse(readFileSync(join(pacote, "package.json"), "utf8"));
const entrada = meta.exports?.["."]?.node ?? meta.main;
const { default: MDBReader } = await import(pathToFileURL(join(pacote, entrada)).href);

const valor = (v) => {
  if (v instanceof Date) return v.toISOString();
  if (Buffer.isBuffer(v) || v instanceof Uint8Array) return Buffer.from(v).toString("hex");
  return v;
};

const leitor = new MDBReader(readFileSync(arquivo), senha ? { password: senha } : {});
const saida = { senha: leitor.getPassword(), criacao: valor(leitor.getCreationDate()), tabelas: {} };
for (const nome of leitor.getTableNames()) {
  const t = leitor.getTable(nome);
  const colunas = t.getColumns().map((c) => ({ nome: c.name, tipo: c.type, tamanho: c.size ?? null }));
  const linhas = t.getData().map((l) => colunas.map((c) => valor(l[c.nome] ?? null)));
  saida.tabelas[nome] = { linhasDeclaradas: t.rowCount, colunas, linhas };
}
// ASCII only, so that no decoder on the other side can drop a leading U+FEFF.
const ascii = JSON.stringify(saida).replace(/[\u007f-\uffff]/g, (c) => "\\u" + c.charCodeAt(0).toString(16).padStart(4, "0"));
process.stdout.write(ascii);
