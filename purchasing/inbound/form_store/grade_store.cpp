#include "purchasing/inbound/form_store/grade_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace purchasing::inbound::form_store {

std::vector<GradeChild> grade_children(const std::string& parent_pkey, int price_list) {
  const std::string price = price_list >= 2 && price_list <= 10
                                ? "prod_sell_pric" + std::to_string(price_list)
                                : std::string("prod_sell_price");
  db::Recordset rs = Session().Connection().open(
      "SELECT btrim(prod_bar__code) AS codigo, prod_desc, prod_unit, COALESCE(" + price +
          ", 0) AS preco, prod_pkey FROM Product WHERE prod_grade_pai_prod_fkey = $1 AND"
          " prod_type = '2' ORDER BY btrim(prod_bar__code), prod_pkey",
      {db::Value(parent_pkey)});
  std::vector<GradeChild> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "codigo"), core::trimmed(rs, "prod_desc"),
                   core::trimmed(rs, "prod_unit"), core::trimmed(rs, "prod_pkey"),
                   rs.Fields("preco").Value().to_currency()});
  return out;
}

bool is_grade_parent(const std::string& prod_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT 1 FROM Product WHERE prod_pkey = $1 AND prod_progr_id IS NOT NULL",
      {db::Value(prod_pkey)});
  return !rs.EOF_();
}

GradeChildValues grade_child_values(const std::string& prod_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT prod_bar__code, prod_desc, prod_fisc_clas, COALESCE(prod_buy__pric, 0) AS custo"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "prod_bar__code"), core::trimmed(rs, "prod_desc"),
          core::trimmed(rs, "prod_fisc_clas"), rs.Fields("custo").Value().to_currency()};
}

}  // namespace purchasing::inbound::form_store
