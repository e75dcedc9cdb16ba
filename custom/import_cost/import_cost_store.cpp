/*
 * Brings a semicolon-separated cost file into the database and turns its lines into unit costs of
 * stock movements. The file is first read and checked as text, then stored in place of the
 * document's earlier lines, with no links. Each line is next tied to an item of the document, by
 * part number or by hand, and the recalculation works from the item keys and expenses its caller
 * passes in. It divides the cost by the item's quantity, writes it on the item's kardex movement
 * and replays the kardex from there. Storing the lines and recalculating each run in a transaction
 * of their own.
 */
#include "custom/import_cost/import_cost_store.h"

#include <stdexcept>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/Cls_Voq_Evento.h"
#include "core/session/session_context.h"
#include "core/text/strict_reader.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/posting/stock_store.h"

namespace custom::import_cost {

namespace {

using core::text_of;
using core::trimmed;

constexpr const char* kSource = "frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao.cmdSalvar_Click()";

// A number field as the statement builder writes it: the right-most "," or "." is the decimal
// mark, the other one groups the thousands; blanks around are ignored. An empty, negative or
// otherwise bad field raises std::runtime_error naming the line and the 1-based column.
double file_number(const std::string& field, int line, int column) {
  static const core::FileNumber kNumber{.name = "", .decimal = core::kEitherDecimal};
  return core::number_field(field, kNumber, static_cast<std::size_t>(line),
                            static_cast<std::size_t>(column))
      .to_double();
}

// NULL counts as 0: a missing ICMS or duty drops out of the cost, while a missing quantity ends in
// the zero-quantity error of the recalculation.
double operand(const db::Value& v) { return v.is_null() ? 0 : Marn_Generic::SqlNumberValue(v, 2); }

}  // namespace

std::vector<FileLine> read_file(const std::filesystem::path& path) {
  std::vector<FileLine> out;
  core::each_import_line(path, "CP1252", [&](std::string& line, std::size_t n) {
    if (n == 1) return;  // the header
    const std::vector<std::string> f = vb::Split(line, ";");
    // Fields after the twelfth are ignored; fewer than twelve stop the whole import, so the
    // indexes below stay in range.
    if (f.size() < 12)
      throw std::runtime_error("A linha " + std::to_string(n) +
                               " tem menos de doze campos separados por \";\".");
    // The numbers are parsed here only to reject a bad file before anything stored is touched; the
    // texts are kept and parsed again on insertion. Indexes count from 0 and reported columns from
    // 1, so f[2], the quantity, is column 3.
    for (int number : {2, 5, 6, 7, 8, 9, 10, 11})
      file_number(f[number], static_cast<int>(n), number + 1);
    out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]});
  });
  return out;
}

// The delete and the inserts commit together, so a number that fails to parse midway leaves the
// earlier lines in place. Links made by hand are lost with the old lines, and an empty list leaves
// the document without lines.
void replace_lines(db::Connection& conn, const std::string& fiou,
                   const std::vector<FileLine>& lines) {
  Marn_Generic::TransactionScope tx(
      conn, "frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao.Carregar_CSV()");
  conn.execute(
      "DELETE FROM SOLDRAN_Fiscal_Document_Out_Item_Imp_Custo WHERE sold_imp_fiou_fkey = $1",
      {db::Value(fiou)});
  int n = 1;
  for (const FileLine& l : lines) {
    ++n;
    conn.execute(
        "INSERT INTO SOLDRAN_Fiscal_Document_Out_Item_Imp_Custo (sold_imp_fiou_fkey,"
        " sold_imp_fiot_pkey, sold_imp_fabricante, sold_imp_fatura, sold_imp_qtde,"
        " sold_imp_partnumber, sold_imp_descricao, sold_imp_fob, sold_imp_agente_carga,"
        " sold_imp_armazenagem, sold_imp_grh, sold_imp_siscoserv, sold_imp_desembaraco,"
        " sold_imp_total_geral) VALUES ($1, NULL, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12,"
        " $13)",
        {db::Value(fiou), db::Value(l.manufacturer), db::Value(l.invoice),
         db::Value(file_number(l.quantity, n, 3)), db::Value(l.part_number),
         db::Value(l.description), db::Value(file_number(l.fob, n, 6)),
         db::Value(file_number(l.freight_agent, n, 7)), db::Value(file_number(l.storage, n, 8)),
         db::Value(file_number(l.grh, n, 9)), db::Value(file_number(l.siscoserv, n, 10)),
         db::Value(file_number(l.clearance, n, 11)), db::Value(file_number(l.total, n, 12))});
  }
  tx.commit();
}

db::Recordset lines(db::Connection& conn, const std::string& fiou) {
  // The left join keeps lines without a link: their item key comes as an empty text and the other
  // item columns as NULL.
  return conn.open(
      "SELECT COALESCE(l.sold_imp_fiot_pkey, '') AS \"Item\", i.fiot_sequ AS \"NF Item\","
      " i.fiot_prod_bar__code AS \"NF Codigo\", l.sold_imp_id AS \"Id\", l.sold_imp_fabricante"
      " AS \"Fabricante\", l.sold_imp_fatura AS \"Fatura\", l.sold_imp_qtde AS \"Qtde\","
      " i.fiot_qty AS \"Qtde_NF\", l.sold_imp_partnumber AS \"Part Number\","
      " l.sold_imp_descricao AS \"Descrição\", l.sold_imp_fob AS \"FOB\","
      " l.sold_imp_agente_carga AS \"Ag Carga\", l.sold_imp_armazenagem AS \"Armazenagem\","
      " l.sold_imp_grh AS \"GRH\", l.sold_imp_siscoserv AS \"Siscoserv\","
      " l.sold_imp_desembaraco AS \"Desembaraço\", l.sold_imp_total_geral AS \"Tota Geral\""
      " FROM SOLDRAN_Fiscal_Document_Out_Item_Imp_Custo l LEFT JOIN Fiscal_Document_Out_Item i"
      " ON i.fiot_pkey = l.sold_imp_fiot_pkey WHERE l.sold_imp_fiou_fkey = $1 ORDER BY"
      " l.sold_imp_id",
      {db::Value(fiou)});
}

std::optional<Item> item_by_part_number(db::Connection& conn, const std::string& fiou,
                                        const std::string& part_number) {
  db::Recordset rs = conn.open(
      "SELECT i.fiot_pkey, i.fiot_prod_bar__code, i.fiot_sequ, i.fiot_qty FROM"
      " Fiscal_Document_Out_Item i JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
      " WHERE i.fiot_fiou_fkey = $1 AND EXISTS (SELECT 1 FROM Distributor_Product p WHERE"
      " p.disp_prod_fkey = i.fiot_prod_fkey AND p.disp_dist_fkey = d.fiou_dist_fkey AND"
      " p.disp_refe = $2) LIMIT 2",
      {db::Value(fiou), db::Value(vb::Trim(part_number))});
  if (rs.EOF_()) return std::nullopt;
  // Copied before MoveNext, which takes the recordset off this row.
  Item found{trimmed(rs, 0), trimmed(rs, 1), rs.Fields(2).Value().to_double(),
             rs.Fields(3).Value().to_double()};
  rs.MoveNext();
  if (!rs.EOF_()) return std::nullopt;  // several: the user links it
  return found;
}

std::optional<Item> item(db::Connection& conn, const std::string& fiot) {
  db::Recordset rs = conn.open(
      "SELECT fiot_pkey, fiot_prod_bar__code, fiot_sequ, fiot_qty FROM Fiscal_Document_Out_Item"
      " WHERE fiot_pkey = $1",
      {db::Value(fiot)});
  if (rs.EOF_()) return std::nullopt;
  return Item{trimmed(rs, 0), trimmed(rs, 1), rs.Fields(2).Value().to_double(),
              rs.Fields(3).Value().to_double()};
}

db::Recordset free_items(db::Connection& conn, const std::string& fiou) {
  return conn.open(
      "SELECT i.fiot_sequ AS \"Item\", btrim(i.fiot_prod_bar__code::text) AS \"Codigo\","
      " i.fiot_prod_desc AS \"Descrição\", i.fiot_qty AS \"Quantidade\", i.fiot_unit_pric AS"
      " \"Unitário\", i.fiot_qty * i.fiot_unit_pric AS \"Total\", i.fiot_pkey AS \"Chave\" FROM"
      " Fiscal_Document_Out_Item i WHERE i.fiot_fiou_fkey = $1 AND NOT EXISTS (SELECT 1 FROM"
      " SOLDRAN_Fiscal_Document_Out_Item_Imp_Custo l WHERE l.sold_imp_fiou_fkey = $1 AND"
      " l.sold_imp_fiot_pkey = i.fiot_pkey) ORDER BY i.fiot_sequ, i.fiot_pkey",
      {db::Value(fiou)});
}

void link(db::Connection& conn, long long line_id, const std::string& fiot) {
  // An empty key is stored as NULL, the same state a freshly imported line has.
  conn.execute(
      "UPDATE SOLDRAN_Fiscal_Document_Out_Item_Imp_Custo SET sold_imp_fiot_pkey = $2 WHERE"
      " sold_imp_id = $1",
      {db::Value(static_cast<std::int64_t>(line_id)),
       fiot.empty() ? db::Value::null() : db::Value(fiot)});
}

// All lines succeed or none does: an exception on one item also discards the costs already written
// for the items before it. The caller learns of it from `error`, with `done` left false.
Outcome recalculate(const std::string& fiou, const std::vector<CostLine>& lines) {
  db::Connection& conn = Session().Connection();
  db::Recordset doc = conn.open(
      "SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(fiou)});
  // The number only labels the events, so a document not found leaves it empty and stops nothing.
  const std::string number = doc.EOF_() ? std::string() : trimmed(doc, 0);
  const std::string db_name = Session().DatabaseUpper();
  // These two installations take the file's grand total as the whole cost; the others build it
  // from the item and the separate expenses. The names are in capitals because the database name
  // is compared in upper case.
  const bool by_total = db_name == "BRUNHOLT" || db_name == "DERVA";
  Outcome out;
  try {
    // Declared inside the try, so on an exception the scope has ended before the handler records
    // the error event, which therefore stays outside the abandoned transaction.
    Marn_Generic::TransactionScope tx(conn, kSource);
    Cls_Voq_Evento().Criar_Evento(3, 0, "Recálculo de Custo de Importação - Início", kSource, "",
                                  "", "", "");
    for (const CostLine& line : lines) {
      db::Recordset rs = conn.open(
          "SELECT fiot_icms_valor, fiot_ii_valor, fiot_qty, fiot_unit_pric,"
          " btrim(COALESCE(fiot_kard_fkey::text, '')) FROM Fiscal_Document_Out_Item WHERE"
          " fiot_pkey = $1",
          {db::Value(line.item)});
      if (rs.EOF_()) throw std::runtime_error("O item " + line.item + " não existe mais.");
      const double icms = operand(rs.Fields(0).Value());
      const double duty = operand(rs.Fields(1).Value());
      const double quantity = operand(rs.Fields(2).Value());
      const double price = operand(rs.Fields(3).Value());
      const std::string kardex = text_of(rs, 4);
      // The query turns a NULL movement key into an empty text, so this one test covers both NULL
      // and blank.
      if (kardex.empty())
        throw std::runtime_error("O item " + line.item + " não tem movimento de estoque.");
      // Tested beforehand because a floating-point division by zero would raise nothing and could
      // store an infinite cost.
      if (quantity == 0) throw std::runtime_error("Divisão por zero: o item tem quantidade zero.");
      // With quantity 10, price 5, ICMS 6, duty 4 and expenses of 3, 2, 1, 1 and 5, the cost is
      // (50 - 6 + 4 + 12) / 10 = 6. By total, a line total of 80 gives 80 / 10 = 8, whatever the
      // other values are.
      const double cost = by_total ? line.total / quantity
                                   : ((price * quantity) - icms + duty + line.freight_agent +
                                      line.storage + line.grh + line.siscoserv + line.clearance) /
                                         quantity;
      db::Recordset k =
          conn.open("SELECT kard_prod_fkey, kard_almx_fkey FROM Kardex WHERE kard_pkey::text = $1",
                    {db::Value(kardex)});
      // A key that matches no movement skips this item, with no cost and no event, and the loop
      // goes on; a missing item or an empty key aborts everything instead.
      if (k.EOF_()) continue;
      const std::string product = trimmed(k, 0), warehouse = trimmed(k, 1);
      // The cost must be on the movement before the replay, which recomputes the product's kardex
      // in this warehouse from a start point found for that movement.
      stock::set_kardex_cost(conn, kardex, cost);
      stock::Cls_Stock().Recalculate_Kardex(
          product, stock::replay_start_before(conn, kardex, product), warehouse);
      const auto n = [](double v) { return vb::CStr(vb::Variant(v)); };
      const std::string memo =
          "Custo Unitario = ((Quantidade * Unitario) - ICMS + Imposto_Importacao + Agente_Carga"
          " + Armazenagem + GRH + Siscoserv + Desembaraco) / Quantidade \r\nCusto Unitario = ((" +
          n(quantity) + " * " + n(price) + ") - " + n(icms) + " + " + n(duty) + " + " +
          n(line.freight_agent) + " + " + n(line.storage) + " + " + n(line.grh) + " + " +
          n(line.siscoserv) + " + " + n(line.clearance) + ") / " + n(quantity);
      Cls_Voq_Evento().Criar_Evento(5, 0, "Custo de Importação de Item Recalculado", kSource,
                                    "Kardex", kardex, number, memo);
    }
    tx.commit();
  } catch (const std::exception& e) {
    out.error = e.what();
    Cls_Voq_Evento().Criar_Evento(5, 2, "Recálculo de Custo de Importação - Erro", kSource, "", "",
                                  "", out.error);
    return out;
  }
  // Recorded after the commit, so the end event appears only when the new costs are stored.
  Cls_Voq_Evento().Criar_Evento(4, 0, "Recálculo de Custo de Importação - Fim", kSource, "", "", "",
                                "");
  out.done = true;
  return out;
}

}  // namespace custom::import_cost
