#include "registers/customer/customer_browser_query.h"

#include <fmt/format.h>

#include "core/session/session_context.h"
#include "platform/vb/constants.h"
#include "platform/vb/strings.h"
#include "registers/party/party_store.h"

namespace registers::customer_browser {

namespace {

constexpr int kCentre = vb::vbCenter;

// The shared conditions, and this browser's own.
class Builder : public browser_filters::ConditionBuilder {
 public:
  using ConditionBuilder::ConditionBuilder;
  void digits(const std::string& digits) {
    if (digits.empty()) return;
    add("REPLACE(REPLACE(REPLACE(cust_docu_01, '.', ''), '-', ''), '/', '') LIKE {} ESCAPE ''",
        "%" + digits + "%");
  }
  void period(std::string_view column, const DateFilter& range) {
    if (!range.start) return;
    const vb::DateTime from = range.start->date_part();
    db::Value to;  // an empty end date is passed on as it is: no row matches
    if (range.end)
      to = vb::DateTime::from_micros(range.end->date_part().micros() + 86'399'000'000LL);
    add(std::string(column) + " BETWEEN {} AND {}", from, to);
  }
};

}  // namespace

Where make_where(const Filters& f) {
  Where where;
  Builder b(where);
  party::add_shared_conditions(b, party::kCustomers, f);
  b.equals("cust_sell_fkey", f.seller_1);
  b.equals("cust_sell2_fkey", f.seller_2);
  b.equals("cust_regi_fkey", f.region);
  b.equals("cust_carr_fkey", f.carrier);
  b.equals("cust_tall_fkey", f.payment_term);
  b.like("cust_celu", f.mobile);
  b.digits(f.cpf_digits);
  b.digits(f.cnpj_digits);
  b.equals("cust_docu_03", vb::Trim(f.ip));
  b.equals("cust_docu_04", vb::Trim(f.im));
  b.equals("cust__abc", f.abc);
  b.equals("cust_potencial_abc", f.potential_abc);
  b.period("cust_regi_date", f.registered);
  b.period("cust_upda_date", f.changed);
  if (f.closing_period) b.add("COALESCE(cust_fechamento_periodo, '') = {}", *f.closing_period);
  return where;
}

const std::vector<party::GridColumn>& grid_columns() {
  static const std::vector<party::GridColumn> columns =
      party::grid_columns(party::kCustomers, {"", 21, 19},
                          {
                              {"IE / RG", false, kCentre, 10},
                              {"IM", false, kCentre, 10},
                              {"IP", false, kCentre, 10},
                              {"Regiao", false, -1, 10},
                          },
                          {
                              {"Vendedor 1", false, -1, 10},
                              {"Vendedor 2", false, -1, 10},
                              {"Endereço Cobrança", false, -1, 10},
                              {"Número Cobrança", false, -1, 10},
                              {"Complemento Cobrança", false, -1, 10},
                              {"CEP Cobrança", false, kCentre, 10},
                              {"Bairro Cobrança", false, -1, 10},
                              {"Cidade Cobrança", false, -1, 10},
                              {"UF Cobrança", false, kCentre, 10},
                              {"País Cobrança", false, -1, 10},
                              {"Endereço Entrega", false, -1, 10},
                              {"Número Entrega", false, -1, 10},
                              {"Complemento Entrega", false, -1, 10},
                              {"CEP Entrega", false, kCentre, 10},
                              {"Bairro Entrega", false, -1, 10},
                              {"Cidade Entrega", false, -1, 10},
                              {"UF Entrega", false, kCentre, 10},
                              {"País Entrega", false, -1, 10},
                              {"Site", false, -1, 10},
                              {"E-Mail Principal", false, -1, 10},
                              {"Observações", false, -1, 10},
                              {"ABC", false, -1, 10},
                              {"Potencial ABC", false, -1, 10},
                              {"Transportadora Padrão", false, -1, 10},
                              {"Condição Padrão", false, -1, 10},
                              {"Fundação / Aniversário", false, kCentre, 10},
                              {"Caixa Postal 1", false, -1, 10},
                              {"Caixa Postal 2", false, -1, 10},
                              {"Cliente Desde", false, kCentre, 10},
                              {"Cadastrado Em", false, kCentre, 10},
                              {"Atualizado Em", false, kCentre, 10},
                              {"Data Ult. Compra", false, kCentre, 10},
                              {"Dias Ult. Compra", false, kCentre, 10},
                              {"Nota Ult. Compra", false, kCentre, 10},
                              {"Canal", false, -1, 10},
                              {"Conta Contabil", false, -1, 10},
                              {"ICMS Contribuinte", false, kCentre, 10},
                          });
  return columns;
}

std::string grid_statement(const std::string& condition, int limit) {
  // The values of the 61 columns in result order; the captions are the grid's (grid_columns),
  // so the statement names its columns c0 .. c60.
  static const std::vector<std::string> values = party::grid_values(
      party::kCustomers, {
                             "cust_docu_02",
                             "cust_docu_04",
                             "cust_docu_03",
                             "regi_desc",
                             "cust_phon",
                             "cust_fax",
                             "cust_celu",
                             "cust_adrr",
                             "cust_numb",
                             "cust_comp",
                             "cust_zip",
                             "cust_neib",
                             "cust_coun",
                             "COALESCE(seller_1.sell_alia, '')",
                             "COALESCE(seller_2.sell_alia, '')",
                             "cust_bill_adrr",
                             "cust_bill_numb",
                             "cust_bill_comp",
                             "cust_bill_zip",
                             "cust_bill_neib",
                             "cust_bill_city",
                             "cust_bill_stat",
                             "cust_bill_coun",
                             "cust_deli_adrr",
                             "cust_deli_numb",
                             "cust_deli_comp",
                             "cust_deli_zip",
                             "cust_deli_neib",
                             "cust_deli_city",
                             "cust_deli_stat",
                             "cust_deli_coun",
                             "COALESCE(cust_inet_addr, '')",
                             "COALESCE(cust_inet_mail, '')",
                             "COALESCE(cust_memo, '')",
                             "cust__abc",
                             "cust_potencial_abc",
                             "COALESCE(carr_desc, '')",
                             "COALESCE(tall_desc, '')",
                             "cust_birt_date",
                             "cust_postal_1",
                             "cust_postal_2",
                             "cust_cliente_desde",
                             "cust_regi_date",
                             "cust_upda_date",
                             "'???'",
                             "'???'",
                             "'???'",
                             "btrim(COALESCE(cana_desc, ''))",
                             "COALESCE(cust_conta_contabil, '')",
                             "CASE WHEN cust_consumidor_final = 1 THEN 'NÃO' ELSE 'SIM' END",
                         });
  return party::grid_statement(
      party::kCustomers, values,
      " LEFT JOIN Region ON cust_regi_fkey = regi_pkey"
      " LEFT JOIN Seller AS Seller_1 ON cust_sell_fkey = seller_1.sell_pkey"
      " LEFT JOIN Seller AS Seller_2 ON cust_sell2_fkey = seller_2.sell_pkey"
      " LEFT JOIN Carrier ON cust_carr_fkey = carr_pkey"
      " LEFT JOIN Installmenting ON cust_tall_fkey = tall_pkey"
      " LEFT JOIN Canais ON cust_cana_fkey = cana_pkey",
      condition, limit);
}

db::Recordset open_customer_types() {
  return Session().Connection().open("SELECT * FROM Customer_Type ORDER BY cuty_desc");
}

db::Recordset open_sellers() {
  return Session().Connection().open("SELECT * FROM Seller ORDER BY sell_alia");
}

db::Recordset open_regions() {
  return Session().Connection().open("SELECT * FROM Region ORDER BY regi_desc");
}

db::Recordset open_carriers() {
  return Session().Connection().open("SELECT * FROM Carrier ORDER BY carr_desc");
}

db::Recordset open_payment_terms() {
  return Session().Connection().open("SELECT * FROM Installmenting ORDER BY tall_desc");
}

db::Recordset open_grid(const Where& where, int limit) {
  return Session().Connection().open(grid_statement(where.text, limit), where.params);
}

std::map<std::string, LastSale> last_sales(const std::vector<std::string>& keys) {
  std::map<std::string, LastSale> out;
  if (keys.empty()) return out;
  // Per key the latest issued sale document; among documents of one date the lowest key,
  // so the answer is fixed.
  db::Recordset rs = Session().Connection().open(
      "SELECT k.key, s.fiou_date, btrim(s.fiou_docu_numb)"
      " FROM (SELECT DISTINCT unnest(CAST($1 AS text[])) AS key) AS k"
      " CROSS JOIN LATERAL (SELECT fiou_date, fiou_docu_numb FROM Fiscal_Document_Out"
      "   INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      "   WHERE moty_venda = 1 AND fiou_stat = '4' AND fiou_cust_fkey = CAST(k.key AS citext)"
      "   ORDER BY fiou_date DESC, fiou_pkey LIMIT 1) AS s",
      {db::Value(text_array(keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    LastSale sale;
    sale.date = rs.Fields(1).Value().to_date();
    const db::Value number = rs.Fields(2).Value();
    if (!number.is_null()) sale.number = number.text_or_empty();
    out.emplace(rs.Fields(0).Value().text_or_empty(), sale);
  }
  return out;
}

}  // namespace registers::customer_browser
