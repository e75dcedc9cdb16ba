#include "production/checks/mod_OP.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "production/orders/op_sql.h"
#include "production/production_services.h"

namespace production::mod_OP {

using sql::conn;

CheckLists& check_lists() { return Session().State<CheckLists>(); }

bool Validar_Componentes_Ativos(const std::string& sPror_Pkey) {
  const double inactive = sql::scalar_number(
      "SELECT COUNT(*) AS Total FROM Production_Order_Moviment_Itens i JOIN Product p"
      " ON i.poit_prod_fkey = p.prod_pkey WHERE i.poit_pror_fkey = $1 AND p.prod_type <> '2'",
      {db::Value(sPror_Pkey)});
  if (inactive > 0) {
    Marn_Generic::EndWork();
    vb::MsgBox(
        "Um ou mais componentes encontram-se inativados, impedindo o uso da Ordem de "
        "Produção.",
        vb::vbExclamation + vb::vbOKOnly, "Voq Zuzadevu - VoqMarn® 5.0");
    return false;
  }
  return Show_Produtos_Inativos(sql::scalar_text(
      "SELECT pror_prod_fkey FROM Production_Order WHERE pror_pkey = $1", {db::Value(sPror_Pkey)}));
}

bool Show_Produtos_Inativos(const std::string& sProd_Pkey) {
  // The product and every component at every level; a loop in the sheets ends the path.
  db::Recordset rs = conn().open(
      "WITH RECURSIVE tree(prod) AS (SELECT $1::citext UNION SELECT i.prmi_prod_fkey FROM tree t"
      " JOIN Product p ON p.prod_pkey = t.prod JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey ="
      " p.prod_prmo_fkey) SELECT btrim(p.prod_bar__code) AS \"Código\", p.prod_desc AS"
      " \"Descrição\", p.prod_unit AS \"UN\" FROM Product p WHERE p.prod_pkey IN (SELECT prod FROM"
      " tree) AND p.prod_type = '4' ORDER BY p.prod_bar__code",
      {db::Value(sProd_Pkey)});
  if (rs.EOF_()) return true;
  db::Recordset product =
      conn().open("SELECT btrim(prod_bar__code), prod_desc FROM Product WHERE prod_pkey = $1",
                  {db::Value(sProd_Pkey)});
  const std::string caption =
      "Produtos Inativos Detectados na Ficha Técnica do Item: " +
      (product.EOF_() ? std::string()
                      : core::text_of(product, 0) + "-" + core::text_of(product, 1));
  check_lists().show_list(caption, rs, {30, 60, 10}, false);
  return false;
}

bool Validar_Picking_Em_Andamento(const std::string& sProm_Pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(MAX(p.prod_bar__code)) AS \"Codigo\", MAX(p.prod_desc) AS \"Descrição\","
      " SUM(k.pomhp_qtde) AS \"Quantidade\" FROM Production_Order_Moviment_History_Picking k"
      " JOIN Production_Order_Moviment_History h ON k.pomhp_prhy_id = h.prhy_id"
      " JOIN Product p ON h.prhy_prod_fkey = p.prod_pkey WHERE h.prhy_prom_fkey = $1"
      " AND h.prhy_baixa_kard_fkey IS NULL GROUP BY h.prhy_poit_fkey"
      " HAVING SUM(k.pomhp_qtde) <> 0 ORDER BY btrim(MAX(p.prod_bar__code))",
      {db::Value(sProm_Pkey)});
  if (rs.EOF_()) return true;
  check_lists().show_list("Relação de Itens com Picking em Andamento", rs, {30, 50, 20}, true);
  return false;
}

std::vector<LeadTimeRow> Lead_Time_Rows(const std::vector<std::string>& product_keys) {
  std::vector<LeadTimeRow> rows;
  if (product_keys.empty()) return rows;
  std::string list;
  for (const std::string& k : product_keys)
    list += (list.empty() ? "" : std::string(1, '\x1f')) + k;
  db::Recordset rs = conn().open(
      "SELECT btrim(prod_bar__code), prod_desc, COALESCE(prod_lead_time_parcial, 0),"
      " CASE prod_lead_time_parcial_tipo WHEN '+' THEN 'Soma' WHEN '>' THEN 'Sobreposição'"
      " ELSE '??ERRO??' END, prod_pkey FROM Product"
      " WHERE prod_pkey = ANY(string_to_array($1, chr(31))::citext[])"
      " ORDER BY prod_lead_time_parcial_tipo::text COLLATE \"C\", prod_desc, prod_pkey",
      {db::Value(list)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({.codigo = core::text_of(rs, 0),
                    .descricao = core::text_of(rs, 1),
                    .ltf = sql::number(rs, 2),
                    .tipo = core::text_of(rs, 3),
                    .prod_pkey = core::text_of(rs, 4)});
  }
  double largest = 0;
  for (const LeadTimeRow& r : rows)
    if (r.tipo == "Sobreposição") largest = std::max(largest, r.ltf);
  bool largest_taken = false;
  for (LeadTimeRow& r : rows) {
    if (r.tipo == "Sobreposição") {
      r.ltf_final = !largest_taken && r.ltf == largest ? r.ltf : 0;
      if (r.ltf_final == r.ltf && r.ltf == largest) largest_taken = true;
    } else {
      r.ltf_final = r.ltf;
    }
  }
  return rows;
}

void Explode_Ficha_Tecnica_Report(const std::string& sProd_Pkey, double dQtde,
                                  const std::string& sPrmo_Pkey, bool bRecursive,
                                  const std::string& sMemo) {
  // The tree in one statement: a node's sheet is the line's own sheet when it names one (the
  // empty GUID names none), else the product's; a node whose sheet is already on its path
  // closes a loop, and then nothing is written.
  constexpr const char* kSheetOf =
      "(NULLIF(btrim(COALESCE(NULLIF(NULLIF(NULLIF(btrim({0}::text), ''),"
      " '{{00000000-0000-0000-0000-000000000000}}'), '00000000-0000-0000-0000-000000000000'),"
      " {1}::text, '')), ''))::text";
  const std::string root_sheet = fmt::format(kSheetOf, "$3", "p.prod_prmo_fkey");
  const std::string line_sheet =
      fmt::format(kSheetOf, "i.prmi_offline_prmo_fkey", "c.prod_prmo_fkey");
  db::Recordset rs = conn().open(
      "WITH RECURSIVE tree (prod, qty, sheet, path, loop) AS ("
      " SELECT p.prod_pkey, $2::float8, " +
          root_sheet +
          ", ARRAY[]::text[], false"
          " FROM Product p WHERE p.prod_pkey = $1"
          " UNION ALL SELECT c.prod_pkey, t.qty * COALESCE(i.prmi_qty, 0)::float8, " +
          line_sheet +
          ","
          " t.path || lower(t.sheet), COALESCE(lower(" +
          line_sheet +
          ") = ANY(t.path ||"
          " lower(t.sheet)), false)"
          " FROM tree t JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = t.sheet"
          " JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey WHERE $4::int = 1 AND NOT t.loop),"
          " looped AS (SELECT prod FROM tree WHERE loop LIMIT 1),"
          " leaves AS (SELECT t.prod, t.qty FROM tree t WHERE NOT t.loop AND ($4::int = 0 OR"
          " t.sheet IS NULL OR NOT EXISTS (SELECT 1 FROM Product_Mount_Iten i JOIN Product c ON"
          " c.prod_pkey = i.prmi_prod_fkey WHERE i.prmi_prmo_fkey = t.sheet))),"
          " written AS (INSERT INTO Report_Ficha_Tecnica_Componentes (rftc_pkey, rftc_prod_fkey,"
          " rftc_qtde, rftc_sessa_id, rftc_memo) SELECT NEWID(), prod, qty, NULLIF($5, '')::bigint,"
          " $6 FROM leaves WHERE NOT EXISTS (SELECT 1 FROM looped) RETURNING 1)"
          " SELECT (SELECT prod FROM looped), (SELECT COUNT(*) FROM written)",
      {db::Value(sProd_Pkey), db::Value(dQtde), db::Value(sPrmo_Pkey),
       db::Value(bRecursive ? 1 : 0), db::Value(Session().SessionId), db::Value(sMemo)});
  const std::string looped = core::trimmed(rs, 0);
  if (looped.empty()) return;
  throw vb::RuntimeError(
      -1,
      fmt::format("A ficha técnica do produto {} leva de volta a si mesma; a explosão foi "
                  "interrompida. Corrija a ficha técnica.",
                  sql::scalar_text("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1",
                                   {db::Value(looped)})),
      "mod_OP.Explode_Ficha_Tecnica_Report()");
}

void Show_Capacidade_Necessidade(const std::vector<std::string>& orders, bool recursive) {
  const auto& form = production_forms().capacity_need_form;
  if (!form) {
    vb::MsgBox("A tela de capacidade e necessidade de materiais não está disponível.",
               vb::vbInformation + vb::vbOKOnly, core::kAppTitle);
    return;
  }
  form(orders, recursive);
}

}  // namespace production::mod_OP
