#include "sales/budgets/budget_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"

namespace sales::budgets {
namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kReservations = "Sell_Order_Budget";
constexpr const char* kDefaultWarehouse = "11111111-1111-1111-1111-111111111111";

std::string scalar(std::string_view sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// Shares and free numbers are kept to two decimals, cut.
double cut2(double v) {
  return static_cast<double>(static_cast<long long>(v * 100 + (v < 0 ? -1e-9 : 1e-9))) / 100;
}

db::Value date_or_null(const vb::DateTime& d) {
  return d.year() <= 1900 ? db::Value() : db::Value(d);
}

// The total measure of a line: its own when given, else the quantity times the dimensions
// present.
double total_of(const Cls_Sell_Order_Budget_Item& l) {
  if (l.Qty_Total != 0) return l.Qty_Total;
  double total = l.Qty;
  if (l.Comprimento > 0) total *= l.Comprimento;
  if (l.Largura > 0) total *= l.Largura;
  return total;
}

// The columns a line's insert and update share, in one order; $1 is the item key.
std::vector<db::Value> common_values(const Cls_Sell_Order_Budget_Item& l) {
  std::vector<db::Value> v = {db::Value(l.Orde),
                              db::Value(l.Qty),
                              db::Value(l.Comprimento),
                              db::Value(l.Largura),
                              db::Value(total_of(l)),
                              db::Value(l.Orig_Pric),
                              db::Value(l.Unit_Pric),
                              db::Value(l.Perc_ICMS),
                              db::Value(l.Perc_Icms_Base),
                              db::Value(l.Perc_IPI),
                              db::Value(l.Perc_IVA),
                              db::Value(l.ICMS_Valor_Base_ST),
                              db::Value(l.ICMS_Valor_ST),
                              db::Value(l.Deli_Days),
                              db::Value(l.Prod_Desc),
                              db::Value(l.Prod_Desc_Tecn_Pt),
                              db::Value(l.Prod_Desc_Tecn_En),
                              db::Value(l.Cust_Invo),
                              db::Value(l.Numero_Item_PC),
                              db::Value(l.Memo),
                              db::Value(l.Memo_Embalagem),
                              db::Value(l.Projeto_ID),
                              db::Value(std::to_string(l.Pric_List)),
                              db::Value(l.Prod_Sell_Price),
                              db::Value(l.Preco_Moeda_Estrangeira),
                              db::Value(l.Cotacao_Moeda),
                              db::Value(l.Preco_Moeda_Estrangeira_Orig),
                              db::Value(l.Pre_Preco_Lista),
                              date_or_null(l.Deli_Date),
                              db::Value(l.Base_Comissao),
                              db::Value(l.Comissao_1),
                              db::Value(l.Comissao_2),
                              db::Value(l.Comissao_3),
                              db::Value(l.Comissao_4),
                              db::Value(l.Fator_Liquidez),
                              db::Value(l.Criticidade),
                              db::Value(l.Sell_2_Pkey),
                              db::Value(cut2(l.Sell_2_Participacao)),
                              db::Value(l.Sell_3_Pkey),
                              db::Value(cut2(l.Sell_3_Participacao)),
                              db::Value(l.Sell_4_Pkey),
                              db::Value(cut2(l.Sell_4_Participacao))};
  for (double j : l.Joke_Numeric) v.emplace_back(cut2(j));
  return v;
}

constexpr const char* kCommonColumns[] = {"sebi_orde",
                                          "sebi_qty",
                                          "sebi_comprimento",
                                          "sebi_largura",
                                          "sebi_qty_total",
                                          "sebi_orig_pric",
                                          "sebi_unit_pric",
                                          "sebi_perc_icms",
                                          "sebi_perc_icms_base",
                                          "sebi_perc_ipi",
                                          "sebi_perc_iva",
                                          "sebi_icms_valor_base_st",
                                          "sebi_icms_valor_st",
                                          "sebi_deli_days",
                                          "sebi_prod_desc",
                                          "sebi_prod_desc_tecn",
                                          "sebi_prod_desc_tecn_en",
                                          "sebi_cust_invo",
                                          "sebi_num_item_pc",
                                          "sebi_memo",
                                          "sebi_embalagem",
                                          "sebi_proj_id",
                                          "sebi_pric_list",
                                          "sebi_prod_sell_price",
                                          "sebi_preco_moeda_estrangeira",
                                          "sebi_cotacao_moeda",
                                          "sebi_preco_moeda_estrangeira_orig",
                                          "sebi_pre_preco_lista",
                                          "sebi_deli_date",
                                          "sebi_comi_base_perc",
                                          "sebi_sell1_comi",
                                          "sebi_sell2_comi",
                                          "sebi_sell3_comi",
                                          "sebi_sell4_comi",
                                          "sebi_fator_liquidez",
                                          "sebi_criticidade",
                                          "sebi_sell2_fkey",
                                          "sebi_sell_2_participacao_perc",
                                          "sebi_sell3_fkey",
                                          "sebi_sell_3_participacao_perc",
                                          "sebi_sell4_fkey",
                                          "sebi_sell_4_participacao_perc"};

std::vector<std::string> common_columns() {
  std::vector<std::string> c(std::begin(kCommonColumns), std::end(kCommonColumns));
  for (int n = 1; n <= 20; ++n) c.push_back(fmt::format("sebi_joke_numeric_{:02}", n));
  return c;
}

// Optional text columns are stored NULL when empty.
bool nullable(const std::string& column) {
  return column == "sebi_cust_invo" || column == "sebi_proj_id" || column == "sebi_sell2_fkey" ||
         column == "sebi_sell3_fkey" || column == "sebi_sell4_fkey";
}

std::string param(const std::string& column, size_t n) {
  return nullable(column) ? fmt::format("NULLIF(${}, '')", n) : fmt::format("${}", n);
}

}  // namespace

std::string new_key() { return scalar("SELECT NEWID()", {}); }

void lock_numbering(const std::string& site) {
  core::lock_numbering(conn(), "Sell_Order_Budget/" + vb::LCase(vb::Trim(site)));
}

bool number_used(const std::string& site, const std::string& number) {
  return !conn()
              .open(
                  "SELECT 1 FROM Sell_Order_Budget WHERE sebu_docu_numb = $1 AND sebu_site = $2"
                  " AND sebu_ente = $3 LIMIT 1",
                  {db::Value(number), db::Value(site), db::Value(Session().CompanyCode)})
              .EOF_();
}

std::string next_number(const std::string& site) {
  // Two installations number budgets and orders in one sequence: the shared routine knows it.
  const std::string database = Session().DatabaseUpper();
  if (database == "PALUNDOREX" || database == "GANDREL") {
    lock_numbering(site);
    return mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocBudget, site);
  }
  // The highest all-digit number of the branch plus one, under the branch's lock held until
  // the insert commits; then past any number another workstation holds reserved for a budget
  // it is editing (it finds the number taken when it saves and takes the next).
  const std::int64_t next = core::next_number(
      conn(), {.table = "Sell_Order_Budget",
               .column = "sebu_docu_numb",
               .condition = "lower(sebu_ente::text) = lower($1::text) AND lower(sebu_site::text) ="
                            " lower($2::text)",
               .params = {db::Value(Session().CompanyCode), db::Value(site)},
               .kind = core::NumberColumn::DigitText,
               .lock_name = "Sell_Order_Budget/" + vb::LCase(vb::Trim(site))});
  for (std::int64_t n = next;; ++n) {
    const std::string number = fmt::format("{:010}", n);
    if (scalar("SELECT 1 FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_code = $2 AND NOT"
               " (coda_cuse_fkey IS NOT DISTINCT FROM $3 AND coda_comp_name IS NOT DISTINCT FROM"
               " $4)",
               {db::Value(kReservations), db::Value(number), db::Value(Session().UserKey),
                db::Value(Session().Computer)})
            .empty())
      return number;
  }
}

void release_number(const std::string& number) { Marn_Generic::ReleaseCode(kReservations, number); }

Position default_position(const std::string& revised_key) {
  Position p;
  if (!revised_key.empty()) {
    p.key = scalar(
        "SELECT bupo_pkey FROM Sell_Order_Budget JOIN Budget_Position ON bupo_pkey ="
        " sebu_bupo_fkey WHERE sebu_pkey = $1 AND bupo_sebu_aberto <> 0",
        {db::Value(revised_key)});
  }
  if (p.key.empty()) {
    p.key = scalar(
        "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_aberto = 1 AND bupo_inativo = 0"
        " ORDER BY bupo_desc, bupo_pkey LIMIT 1",
        {});
  }
  if (!p.key.empty()) {
    p.days = static_cast<int>(vb::Val(
        scalar("SELECT round(COALESCE(bupo_proxima_acao_dias, 0)) FROM Budget_Position WHERE"
               " bupo_pkey = $1",
               {db::Value(p.key)})));
  }
  return p;
}

std::string revised_position() {
  return scalar(
      "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_revisado = 1 ORDER BY bupo_pkey"
      " LIMIT 1",
      {});
}

std::optional<std::vector<std::string>> delivery_address(const std::string& customer,
                                                         const std::string& prospect) {
  db::Recordset rs =
      prospect.empty()
          ? conn().open(
                "SELECT cust_deli_adrr, cust_deli_numb, cust_deli_comp, cust_deli_zip,"
                " cust_deli_neib, cust_deli_city, cust_deli_stat, cust_deli_coun FROM Customer"
                " WHERE cust_pkey = $1",
                {db::Value(customer)})
          : conn().open(
                "SELECT cupo_adrr, cupo_numb, cupo_comp, cupo_zip, cupo_neib, cupo_city,"
                " cupo_stat, cupo_coun FROM Customer_Potential WHERE cupo_pkey = $1",
                {db::Value(prospect)});
  if (rs.EOF_()) return std::nullopt;
  std::vector<std::string> out;
  for (int n = 0; n < 8; ++n) out.push_back(core::text_of(rs, n));
  return out;
}

std::vector<std::string> inactive_products(const std::vector<std::string>& product_keys) {
  return core::first_column(conn().open(
      "SELECT prod_pkey FROM Product WHERE prod_pkey::text = ANY ($1::text[]) AND prod_type = '4'"
      " AND COALESCE(prod_fal3_fkey, '') <> '01999999' AND COALESCE(prod_sc_produto, 0) = 0",
      {db::Value(core::text_array(product_keys))}));
}

void insert_header(const Cls_Sell_Order_Budget& b, const std::string& key,
                   const std::string& number, const std::string& owner, const Position& position,
                   const std::string& revised_key) {
  conn().execute(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb,"
      " sebu_bupo_fkey, sebu_owne_cuse_fkey, sebu_owne_date_time, sebu_revisao_anterior)"
      " VALUES ($1, $2, $3, $4, NULLIF($5, ''), $6, GETDATE(), NULLIF($7, ''))",
      {db::Value(key), db::Value(Session().CompanyCode), db::Value(b.Filial), db::Value(number),
       db::Value(position.key), db::Value(owner), db::Value(revised_key)});
}

void update_header(const Cls_Sell_Order_Budget& b, const std::string& key) {
  const std::string customer = b.Cupo_Fkey.empty() ? b.Cust_Fkey : std::string("01000000");
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_seri = $2, sebu_cust_fkey = $3, sebu_moty_fkey = $4,"
      " sebu_sell_fkey = $5, sebu_sell2_fkey = NULLIF($6, ''), sebu_tall_fkey = NULLIF($7, ''),"
      " sebu_carr_fkey = NULLIF($8, ''), sebu_carr_paid = $9,"
      " sebu_cafl_fkey = COALESCE(NULLIF($10, ''), sebu_cafl_fkey),"
      " sebu_orca_refe = $11, sebu_nome_pgto = $12, sebu_validade = $13, sebu_memo = $14,"
      " sebu_memo_icms = $15, sebu_memo_ipi = $16, sebu_memo_interno = $17,"
      " sebu_prazo_entrega = $18, sebu_embalagem = $19, sebu_garantia = $20,"
      " sebu_contato_cliente = $21, sebu_cana_fkey = NULLIF($22, ''),"
      " sebu_sopo_fkey = NULLIF($23, ''), sebu_ptran_id = NULLIF($24, ''),"
      " sebu_redespacho_carr_fkey = NULLIF($25, ''), sebu_cust_deli_adrr = $26,"
      " sebu_cust_deli_numb = $27, sebu_cust_deli_comp = $28, sebu_cust_deli_zip = $29,"
      " sebu_cust_deli_neib = $30, sebu_cust_deli_city = $31, sebu_cust_deli_stat = $32,"
      " sebu_cust_deli_coun = $33, sebu_stat = $34, sebu_regi_date = $35, sebu_valu = $36,"
      " sebu_disc_valo = $37, sebu_disc_perc = $38, sebu_carr_valo = $39,"
      " sebu_seguro_valo = $40, sebu_desp_acce = $41, sebu_print_icms_incluso = $42,"
      " sebu_print_ipi_incluso = $43, sebu_cuse_fkey = $44, sebu_upda_date_time = GETDATE(),"
      " sebu_pobe_fkey = NULLIF($45, ''), sebu_cupo_fkey = NULLIF($46, ''),"
      " sebu_data_solicitacao = $47, sebu_expo_date = NULL, sebu_aprovado = 1"
      " WHERE sebu_pkey = $1",
      {db::Value(key),
       db::Value(b.Seri),
       db::Value(customer),
       db::Value(b.Moty_Fkey),
       db::Value(b.Sell_Fkey),
       db::Value(b.Sell2_Fkey),
       db::Value(b.Tall_Fkey),
       db::Value(b.Carr_Fkey),
       db::Value(b.Carr_Paid),
       db::Value(b.Cafl_Fkey),
       db::Value(b.Orca_Refe),
       db::Value(b.Nome_Pgto),
       db::Value(b.Validade),
       db::Value(b.Memo),
       db::Value(b.Memo_Icms),
       db::Value(b.Memo_IPI),
       db::Value(b.Memo_Interno),
       db::Value(b.Prazo_Entrega),
       db::Value(b.Embalagem),
       db::Value(b.Garantia),
       db::Value(b.Contato_Cliente),
       db::Value(b.Cana_Pkey),
       db::Value(b.Sopo_Fkey),
       db::Value(b.Ptran_Id),
       db::Value(b.Redespacho_Carr_Fkey),
       db::Value(b.Cust_deli_adrr),
       db::Value(b.Cust_deli_numb),
       db::Value(b.Cust_deli_comp),
       db::Value(b.Cust_deli_zip),
       db::Value(b.Cust_deli_neib),
       db::Value(b.Cust_deli_city),
       db::Value(b.Cust_deli_stat),
       db::Value(b.Cust_deli_coun),
       db::Value(static_cast<long>(b.Stat)),
       db::Value(b.Regi_Date),
       db::Value(b.Valu),
       db::Value(b.Disc_Valo),
       db::Value(b.Disc_Perc),
       db::Value(b.Carr_Valo),
       db::Value(b.Seguro_Valo),
       db::Value(b.Desp_Acess_Valo),
       db::Value(b.Print_ICMS_Incluso ? 1 : 0),
       db::Value(b.Print_IPI_Incluso ? 1 : 0),
       db::Value(Session().UserKey),
       db::Value(b.Pobe_Pkey),
       db::Value(b.Cupo_Fkey),
       date_or_null(b.Data_Solicitacao)});
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_carr_placa = $2,"
      " sebu_carr_placa_uf = COALESCE(NULLIF($3, ''), sebu_carr_placa_uf),"
      " sebu_carr_adrr = $4, sebu_carr_numb = $5, sebu_carr_comp = $6, sebu_carr_neib = $7,"
      " sebu_carr_zip = $8, sebu_carr_city = $9, sebu_carr_stat = $10, sebu_carr_qty = $11,"
      " sebu_carr_espe = $12, sebu_carr_marc = $13, sebu_carr_nume = $14,"
      " sebu_carr_peso_brut = $15, sebu_carr_peso_liqu = $16, sebu_carr_memo = $17,"
      " sebu_sell3_fkey = NULLIF($18, ''), sebu_sell4_fkey = NULLIF($19, ''),"
      " sebu_sell_1_comissao_perc = $20, sebu_sell_2_comissao_perc = $21,"
      " sebu_sell_3_comissao_perc = $22, sebu_sell_4_comissao_perc = $23,"
      " sebu_carr_docu_01 = $24, sebu_carr_docu_02 = $25, sebu_mone_fkey = NULLIF($26, ''),"
      " sebu_carr_valo_moeda_estrangeira = $27, sebu_desp_acce_moeda_estrangeira = $28"
      " WHERE sebu_pkey = $1",
      {db::Value(key),
       db::Value(b.Carr_Placa),
       db::Value(b.Carr_Placa_UF),
       db::Value(b.Carr_Adrr),
       db::Value(b.Carr_Numb),
       db::Value(b.Carr_Comp),
       db::Value(b.Carr_Neib),
       db::Value(b.Carr_Zip),
       db::Value(b.Carr_City),
       db::Value(b.Carr_Stat),
       db::Value(b.Carr_Qty),
       db::Value(b.Carr_Espe),
       db::Value(b.Carr_Marc),
       db::Value(b.Carr_Nume),
       db::Value(b.Carr_Peso_Brut),
       db::Value(b.Carr_Peso_Liqu),
       db::Value(b.Carr_Memo),
       db::Value(b.Sell3_Fkey),
       db::Value(b.Sell4_Fkey),
       db::Value(b.Sell_1_comissao_perc),
       db::Value(b.Sell_2_comissao_perc),
       db::Value(b.Sell_3_comissao_perc),
       db::Value(b.Sell_4_comissao_perc),
       db::Value(b.Carr_Docu_01),
       db::Value(b.Carr_Docu_02),
       db::Value(b.Mone_Fkey),
       db::Value(b.Carr_Estrangeiro_Valo),
       db::Value(b.Desp_Acess_Estrangeiro_Valo)});
}

void link_revision(const std::string& old_key, const std::string& new_key) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_revisao_proxima = $2 WHERE sebu_pkey = $1",
                 {db::Value(old_key), db::Value(new_key)});
}

std::vector<std::string> stored_item_keys(const std::string& budget_key) {
  return core::first_column(
      conn().open("SELECT sebi_pkey FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1",
                  {db::Value(budget_key)}));
}

void delete_items_except(const std::string& budget_key, const std::vector<std::string>& keep) {
  conn().execute(
      "DELETE FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 AND NOT (sebi_pkey::text ="
      " ANY ($2::text[]))",
      {db::Value(budget_key), db::Value(core::text_array(keep))});
}

void insert_item(const std::string& budget_key, const std::string& customer,
                 const Cls_Sell_Order_Budget_Item& l, const std::string& item_key) {
  std::vector<db::Value> v = {db::Value(item_key), db::Value(budget_key)};
  std::vector<db::Value> common = common_values(l);
  const std::vector<std::string> columns = common_columns();
  std::string names = "sebi_pkey, sebi_sebu_fkey", values = "$1, $2";
  for (size_t n = 0; n < columns.size(); ++n) {
    v.push_back(std::move(common[n]));
    names += ", " + columns[n];
    values += ", " + param(columns[n], v.size());
  }
  const auto add = [&](const char* column, db::Value value, bool null_when_empty) {
    v.push_back(std::move(value));
    names += std::string(", ") + column;
    values += null_when_empty ? fmt::format(", NULLIF(${}, '')", v.size())
                              : fmt::format(", ${}", v.size());
  };
  // One product reference: a composition or a mount made for the budget, else the product.
  if (!vb::Trim(l.Prbc_Fkey).empty())
    add("sebi_prbc_fkey", db::Value(l.Prbc_Fkey), false);
  else if (!vb::Trim(l.Prbm_Fkey).empty())
    add("sebi_prbm_fkey", db::Value(l.Prbm_Fkey), false);
  else
    add("sebi_prod_fkey", db::Value(vb::Trim(l.Prod_Fkey)), true);
  add("sebi_prod_bar__code", db::Value(l.Prod_Bar__Code), false);
  add("sebi_prod_unit", db::Value(l.Prod_Unit), false);
  add("sebi_prod_alia", db::Value(vb::Left(l.Prod_Alia, 240)), false);
  add("sebi_seri_numb", db::Value(l.Seri_Numb), true);
  add("sebi_almx_fkey", db::Value(l.Almx_Pkey.empty() ? kDefaultWarehouse : l.Almx_Pkey), false);
  add("sebi_deli_days_original", db::Value(l.Deli_Days), false);
  add("sebi_explosao_pai_prod_fkey", db::Value(l.Explosao_Pai_Prod_Fkey), true);
  add("sebi_explosao_chave", db::Value(l.Explosao_Chave), true);
  add("sebi_explosao_pai_qtde", db::Value(l.Explosao_Pai_Qtde), false);
  // What only the first save of a line records: its product's tax situation, the other
  // sellers' commission bases, its type and follow-up text.
  add("sebi_prod_desc_tecn_es", db::Value(l.Prod_Desc_Tecn_Es), false);
  add("sebi_prod_trib_situ_a", db::Value(l.Prod_Trib_Situ_A), false);
  add("sebi_prod_trib_situ", db::Value(l.Prod_Trib_Situ), false);
  add("sebi_comi_base_perc_v2", db::Value(l.Base_Comissao_V2), false);
  add("sebi_comi_base_perc_v3", db::Value(l.Base_Comissao_V3), false);
  add("sebi_comi_base_perc_v4", db::Value(l.Base_Comissao_V4), false);
  add("sebi_tipo", db::Value(l.Tipo), true);
  add("sebi_acompanhamento", db::Value(l.Acompanhamento), false);
  v.emplace_back(vb::Trim(l.Prod_Fkey));
  const size_t p = v.size();
  v.emplace_back(customer);
  const size_t c = v.size();
  conn().execute(
      fmt::format(
          "INSERT INTO Sell_Order_Budget_Iten ({}, sebi_prod_buy__pric, sebi_cust_nao_contribuinte,"
          " sebi_cust_stat) SELECT {}, COALESCE((SELECT prod_buy__pric FROM Product WHERE"
          " prod_pkey = NULLIF(btrim(${}::text), '')), 0), (SELECT COALESCE(cust_consumidor_final,"
          " 0) FROM Customer WHERE cust_pkey = ${}), (SELECT cust_stat FROM Customer WHERE"
          " cust_pkey = ${})",
          names, values, p, c, c),
      v);
}

void update_item(const std::string& budget_key, const Cls_Sell_Order_Budget_Item& l) {
  std::vector<db::Value> v = {db::Value(l.Pkey), db::Value(budget_key)};
  std::vector<db::Value> common = common_values(l);
  const std::vector<std::string> columns = common_columns();
  std::string sets = "sebi_sebu_fkey = $2";
  for (size_t n = 0; n < columns.size(); ++n) {
    v.push_back(std::move(common[n]));
    sets += ", " + columns[n] + " = " + param(columns[n], v.size());
  }
  conn().execute("UPDATE Sell_Order_Budget_Iten SET " + sets + " WHERE sebi_pkey = $1", v);
}

void set_approved(const std::string& budget_key, bool approved) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_aprovado = $2 WHERE sebu_pkey = $1",
                 {db::Value(budget_key), db::Value(approved ? 1 : 0)});
}

void write_installments(const Cls_Sell_Order_Budget& b, const std::string& key) {
  conn().execute("DELETE FROM Sell_Order_Budget_ToReceive WHERE setb_sebu_fkey = $1",
                 {db::Value(key)});
  for (const Cls_Sell_Account& i : b.installments) {
    const double value = b.Valu * i.Perc / 100 * (1 + i.Perc_Acres / 100);
    conn().execute(
        "INSERT INTO Sell_Order_Budget_ToReceive (setb_sebu_fkey, setb_sequ, setb_days,"
        " setb_perc, setb_perc_acresc, setb_valu, setb_date, setb_acpa_fkey, setb_cust_fkey)"
        " VALUES ($1, $2, $3, $4, $5, trunc($6::numeric, 3), $7, NULLIF($8, ''), NULLIF($9, ''))",
        {db::Value(key), db::Value(i.Sequ), db::Value(i.Days), db::Value(i.Perc),
         db::Value(i.Perc_Acres), db::Value(value), db::Value(i.ToDate), db::Value(i.Tipo_Paym),
         db::Value(i.Devedor_Cust_Pkey)});
  }
}

void write_participants(const Cls_Sell_Order_Budget& b, const std::string& key) {
  conn().execute("DELETE FROM Sell_Order_Budget_Participantes WHERE seba_sebu_fkey = $1",
                 {db::Value(key)});
  for (const Cls_Sell_Participante& p : b.participants) {
    const std::string condition = vb::Trim(p.Tall_Pkey) == Session().CompanyCode
                                      ? std::string()
                                      : std::string(vb::Trim(p.Tall_Pkey));
    conn().execute(
        "INSERT INTO Sell_Order_Budget_Participantes (seba_sebu_fkey, seba_dist_fkey,"
        " seba_tall_fkey, seba_comissao, seba_valor) VALUES ($1, $2, NULLIF($3, ''), $4, $5)",
        {db::Value(key), db::Value(p.Dist_Pkey), db::Value(condition), db::Value(p.Comissao),
         db::Value(p.Valor)});
  }
}

void move_history(const std::string& old_key, const std::string& new_key) {
  conn().execute(
      "UPDATE Sell_Order_Budget_History SET sbpo_sebu_fkey = $2 WHERE sbpo_sebu_fkey = $1",
      {db::Value(old_key), db::Value(new_key)});
}

void set_position(const std::string& budget_key, const std::string& position) {
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_bupo_fkey = NULLIF($2, '') WHERE sebu_pkey = $1",
      {db::Value(budget_key), db::Value(position)});
}

std::string add_history(const HistoryRow& row) {
  const std::string key = new_key();
  conn().execute(
      "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey, sbpo_bupo_orig_fkey,"
      " sbpo_bupo_dest_fkey, sbpo_regi_date, sbpo_data_proxima_acao, sbpo_memo, sbpo_cuse_fkey,"
      " sbpo_aprovacao, sbpo_cust_nao_contribuinte_icms, sbpo_cust_stat, sbpo_email,"
      " sbpo_telefone, sbpo_cconc_id, sbpo_cvmpr_id) VALUES ($1, $2, NULLIF($3, ''),"
      " NULLIF($4, ''), GETDATE(), $5, $6, $7, $8, $9, NULLIF($10, ''), $11, $12,"
      " NULLIF($13, '')::integer, NULLIF($14, '')::integer)",
      {db::Value(key), db::Value(row.budget), db::Value(row.origin), db::Value(row.destination),
       row.next_action ? db::Value(*row.next_action) : db::Value(), db::Value(row.memo),
       db::Value(Session().UserKey), db::Value(row.approval ? 1 : 0),
       row.non_contributor ? db::Value(*row.non_contributor ? 1 : 0) : db::Value(),
       db::Value(row.customer_state), db::Value(row.email), db::Value(row.phone),
       db::Value(row.competitor_id), db::Value(row.loss_reason_id)});
  return key;
}

void delete_composition(const std::string& prbc_key) {
  const std::string composition =
      scalar("SELECT prbc_prco_fkey FROM Product_Composition_Budget_Product WHERE prbc_pkey = $1",
             {db::Value(prbc_key)});
  conn().execute("DELETE FROM Product_Composition_Budget_Product WHERE prbc_pkey = $1",
                 {db::Value(prbc_key)});
  if (composition.empty() || scalar("SELECT 1 FROM Product WHERE prod_prco_fkey = $1 LIMIT 1",
                                    {db::Value(composition)}) == "1")
    return;
  conn().execute("DELETE FROM Product_Composition_Iten WHERE prit_prco_fkey = $1",
                 {db::Value(composition)});
  conn().execute("DELETE FROM Product_Composition WHERE prco_pkey = $1", {db::Value(composition)});
}

namespace {

constexpr const char* kStateQuery =
    "SELECT sebu_pkey, sebu_docu_numb, sebu_site, sebu_cust_fkey, sebu_cupo_fkey,"
    " sebu_moty_fkey, sebu_bupo_fkey, sebu_revisao_proxima, COALESCE(sebu_aprovado, 0) AS ap,"
    " COALESCE((SELECT bupo_sebu_fechado <> 0 OR bupo_posicao_final_bloqueada <> 0 FROM"
    " Budget_Position WHERE bupo_pkey = sebu_bupo_fkey), false)::int AS closed, sebu_regi_date,"
    " sebu_id FROM Sell_Order_Budget WHERE sebu_pkey = $1";

BudgetState state_of(db::Recordset& rs) {
  BudgetState s;
  if (rs.EOF_()) return s;
  s.found = true;
  s.key = core::trimmed(rs, "sebu_pkey");
  s.number = core::trimmed(rs, "sebu_docu_numb");
  s.site = core::trimmed(rs, "sebu_site");
  s.customer = core::trimmed(rs, "sebu_cust_fkey");
  s.prospect = core::trimmed(rs, "sebu_cupo_fkey");
  s.movement = core::trimmed(rs, "sebu_moty_fkey");
  s.position = core::trimmed(rs, "sebu_bupo_fkey");
  s.next_revision = core::trimmed(rs, "sebu_revisao_proxima");
  s.approved = core::flag(rs, "ap");
  s.position_closed = core::flag(rs, "closed");
  const db::Value issued = rs.Fields("sebu_regi_date").Value();
  if (!issued.is_null()) s.issued = issued.to_date();
  s.id = static_cast<long>(number(rs, "sebu_id"));
  return s;
}

}  // namespace

BudgetState budget_state(const std::string& key) {
  db::Recordset rs = conn().open(kStateQuery, {db::Value(key)});
  return state_of(rs);
}

std::optional<BudgetState> lock_budget(const std::string& key) {
  try {
    // Under a savepoint, so a budget held elsewhere leaves the caller's transaction usable.
    conn().with_savepoint([&] {
      conn().open("SELECT 1 FROM Sell_Order_Budget WHERE sebu_pkey = $1 FOR UPDATE NOWAIT",
                  {db::Value(key)});
    });
  } catch (const db::Error& e) {
    if (e.is_lock_timeout()) return std::nullopt;
    throw;
  }
  return budget_state(key);
}

void set_customer(const std::string& budget_key, const std::string& customer) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_cust_fkey = $2 WHERE sebu_pkey = $1",
                 {db::Value(budget_key), db::Value(customer)});
}

std::string series_for_branch(const std::string& site) {
  return scalar(
      "SELECT seri_pkey FROM Fiscal_Series WHERE seri_inativo = 0 AND COALESCE(seri_filial, '')"
      " IN ('', $1) ORDER BY seri_pkey LIMIT 1",
      {db::Value(site)});
}

void move_to_branch(const std::string& budget_key, const std::string& site,
                    const std::string& series, const std::string& number) {
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_site = $2, sebu_seri = $3, sebu_docu_numb = $4 WHERE"
      " sebu_pkey = $1",
      {db::Value(budget_key), db::Value(site), db::Value(series), db::Value(number)});
}

bool position_selectable(const std::string& position, const std::string& user_key) {
  return scalar(
             "SELECT 1 FROM Budget_Position WHERE bupo_pkey = $1 AND bupo_inativo = 0 AND"
             " bupo_bloquear_uso_manual = 0 AND (bupo_cgrp_fkey IS NULL OR EXISTS (SELECT 1"
             " FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $2 AND cusg_cgrp_fkey ="
             " bupo_cgrp_fkey))",
             {db::Value(position), db::Value(user_key)}) == "1";
}

std::vector<std::pair<std::string, int>> fiscal_classes(const std::string& budget_key) {
  std::vector<std::pair<std::string, int>> out;
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(p.prod_fisc_clas, '')) AS ncm, i.sebi_orde FROM"
      " Sell_Order_Budget_Iten i JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey WHERE"
      " i.sebi_sebu_fkey = $1 ORDER BY 1 NULLS FIRST, i.sebi_orde",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::text_of(rs, 0), static_cast<int>(number(rs, "sebi_orde")));
  return out;
}

std::string origin_budget_number(const db::Value& sebu_id) {
  if (sebu_id.is_null() || sebu_id.is_empty()) return "N/A";
  return scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE sebu_id = $1::bigint",
                {sebu_id});
}

std::vector<FollowUpEntry> follow_up_history(const std::string& budget_key) {
  std::vector<FollowUpEntry> out;
  db::Recordset rs = conn().open(
      "SELECT h.sbpo_pkey, h.sbpo_regi_date, h.sbpo_bupo_dest_fkey, p.bupo_desc,"
      " COALESCE(h.sbpo_aprovacao, 1) <> 0 AS approval, h.sbpo_data_proxima_acao, u.cuse_alia,"
      " h.sbpo_memo FROM Sell_Order_Budget_History h LEFT JOIN Budget_Position p ON"
      " p.bupo_pkey = h.sbpo_bupo_dest_fkey LEFT JOIN VOQ_User u ON u.cuse_pkey ="
      " h.sbpo_cuse_fkey WHERE h.sbpo_sebu_fkey = $1 ORDER BY h.sbpo_regi_date, h.sbpo_pkey",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    FollowUpEntry e;
    e.key = core::trimmed(rs, "sbpo_pkey");
    e.date = core::text_of(rs, "sbpo_regi_date");
    const bool has_position = !rs.Fields("sbpo_bupo_dest_fkey").Value().is_null();
    e.approval = !has_position && core::flag(rs, "approval");
    e.position = has_position ? core::trimmed(rs, "bupo_desc")
                 : e.approval ? "APROVAÇÃO DE ORÇAMENTO"
                              : "<<NÃO CLASSIFICADO>>";
    const db::Value next = rs.Fields("sbpo_data_proxima_acao").Value();
    e.next_action = next.is_null() ? "N/A" : vb::Format(next, "dd/MM/yyyy");
    e.user = core::trimmed(rs, "cuse_alia");
    e.memo = core::trimmed(rs, "sbpo_memo");
    out.push_back(e);
  }
  return out;
}

bool budget_printed(const std::string& key) {
  return scalar("SELECT COALESCE(sebu_impresso, 0) FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                {db::Value(key)}) == "1";
}

bool budget_position_closed(const std::string& key) {
  return scalar(
             "SELECT 1 FROM Sell_Order_Budget JOIN Budget_Position ON sebu_bupo_fkey = bupo_pkey"
             " WHERE sebu_pkey = $1 AND (COALESCE(bupo_posicao_final_bloqueada, 0) <> 0 OR"
             " COALESCE(bupo_sebu_fechado, 0) <> 0)",
             {db::Value(key)}) == "1";
}

MovementStock movement_stock(const std::string& movement_key) {
  db::Recordset rs = conn().open(
      "SELECT (COALESCE(moty_movi_esto, 0) <> 0)::int, (COALESCE(moty_stock_negative, 0) <>"
      " 0)::int FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(movement_key)});
  if (rs.EOF_()) return {};
  return {core::flag(rs, 0), core::flag(rs, 1)};
}

std::string customer_alias(const std::string& customer_key) {
  return scalar("SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(customer_key)});
}

namespace {

// The procedure's name quoted part by part; only plain names, optionally schema-qualified.
std::string qualified_procedure(const std::string& procedure, const char* source) {
  std::string qualified;
  for (const std::string& part : vb::Split(vb::Trim(procedure), ".")) {
    if (!db::is_plain_identifier(part)) {
      throw vb::RuntimeError(-1, "O nome do procedimento \"" + procedure + "\" é inválido.",
                             source);
    }
    qualified += (qualified.empty() ? "" : ".") + db::quote_identifier(part);
  }
  return qualified;
}

}  // namespace

void call_budget_to_order_hook(const std::string& procedure, const std::string& session_id,
                               const std::string& budget_key, const std::string& tag) {
  conn().open(
      "SELECT " +
          qualified_procedure(procedure,
                              "frmFluxoVendas_New.Interceptar_Fluxo_Orcamento_Pedido()") +
          "($1::integer, $2::text, $3::uuid)",
      {db::Value(static_cast<long>(vb::Val(session_id))), db::Value(budget_key), db::Value(tag)});
}

std::optional<PrintReplacement> call_budget_print_hook(
    const std::string& procedure, const std::string& session_id, const std::string& budget_key,
    const std::string& tag, const std::string& report, const std::string& formula) {
  db::Recordset rs = conn().open(
      "SELECT * FROM " + qualified_procedure(procedure, "VoqMarn_Specific.InterceptBudgetPrint()") +
          "($1::integer, $2::text, $3::uuid, $4::varchar(120), $5::text)",
      {db::Value(static_cast<long>(vb::Val(session_id))), db::Value(budget_key), db::Value(tag),
       db::Value(report), db::Value(formula)});
  if (rs.EOF_() || rs.field_count() < 2) return std::nullopt;
  return PrintReplacement{core::trimmed(rs, "rpt"), core::trimmed(rs, "selection_formula")};
}

void set_printed(const std::string& budget_key) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_impresso = 1 WHERE sebu_pkey = $1",
                 {db::Value(budget_key)});
}

std::vector<std::string> items_with_changed_taxpayer(const std::string& budget_key) {
  std::vector<std::string> out;
  db::Recordset rs = conn().open(
      "SELECT i.sebi_orde, i.sebi_prod_bar__code, i.sebi_prod_desc, i.sebi_pric_list FROM"
      " Sell_Order_Budget b JOIN Customer c ON c.cust_pkey = b.sebu_cust_fkey JOIN"
      " Sell_Order_Budget_Iten i ON i.sebi_sebu_fkey = b.sebu_pkey WHERE b.sebu_pkey = $1 AND"
      " upper(btrim(COALESCE(c.cust_stat, '')::text)) <> 'SP' AND"
      " (COALESCE(i.sebi_cust_nao_contribuinte, 0) <> COALESCE(c.cust_consumidor_final, 0) OR"
      " COALESCE(i.sebi_cust_stat, '') <> COALESCE(c.cust_stat, '')) ORDER BY i.sebi_orde,"
      " i.sebi_pkey",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back("ITEM " + core::trimmed(rs, 0) + " | [" + core::trimmed(rs, 1) + "]-[" +
                  core::text_of(rs, 2) + "] | Lista " + core::trimmed(rs, 3));
  }
  return out;
}

bool line_needs_second_seller(const std::string& budget_key) {
  return scalar(
             "SELECT 1 FROM Sell_Order_Budget b JOIN Sell_Order_Budget_Iten i ON"
             " i.sebi_sebu_fkey = b.sebu_pkey JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey"
             " WHERE b.sebu_pkey = $1 AND p.prod_lnprd_id IS NOT NULL AND EXISTS (SELECT 1 FROM"
             " Linha_Produto_Filial f WHERE f.lnprf_lnprd_id = p.prod_lnprd_id) AND NOT EXISTS"
             " (SELECT 1 FROM Linha_Produto_Filial f WHERE f.lnprf_lnprd_id = p.prod_lnprd_id"
             " AND f.lnprf_site = b.sebu_site) AND (btrim(COALESCE(i.sebi_sell2_fkey, '')) = ''"
             " OR COALESCE(i.sebi_sell_2_participacao_perc, 0) <= 0) LIMIT 1",
             {db::Value(budget_key)}) == "1";
}

std::string order_from_budget(long sebu_id) {
  return scalar(
      "SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_sebu_id = $1 ORDER BY vivi_pkey LIMIT 1",
      {db::Value(sebu_id)});
}

bool budget_accepted(const std::string& budget_key) {
  return scalar(
             "SELECT 1 FROM Sell_Order_Budget WHERE sebu_pkey = $1 AND"
             " sebu_confirmacao_data IS NOT NULL",
             {db::Value(budget_key)}) == "1";
}

RequestDate request_date(const std::string& budget_key) {
  db::Recordset rs =
      conn().open("SELECT sebu_data_solicitacao FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                  {db::Value(budget_key)});
  RequestDate r;
  if (rs.EOF_()) return r;
  r.found = true;
  const db::Value v = rs.Fields(0).Value();
  if (!v.is_null()) r.date = v.to_date();
  return r;
}

void set_request_date(const std::string& budget_key, const vb::DateTime& day) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_data_solicitacao = $2 WHERE sebu_pkey = $1",
                 {db::Value(budget_key), db::Value(day.date_part())});
}

std::vector<std::string> other_branches(const std::string& site) {
  std::vector<std::string> out;
  db::Recordset rs = conn().open(
      "SELECT COALESCE(site_site, site_pkey), site_alia FROM Site WHERE COALESCE(site_site,"
      " site_pkey) <> $1 ORDER BY"
      " COALESCE(site_site, site_pkey)",
      {db::Value(site)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1));
  return out;
}

std::pair<std::string, std::string> budget_row_texts(const std::string& budget_key) {
  db::Recordset rs = conn().open(
      "SELECT c.cust_alia, b.sebu_valu FROM Sell_Order_Budget b LEFT JOIN Customer c ON"
      " c.cust_pkey = b.sebu_cust_fkey WHERE b.sebu_pkey = $1",
      {db::Value(budget_key)});
  if (rs.EOF_()) return {};
  const db::Value total = rs.Fields(1).Value();
  return {core::trimmed(rs, 0), vb::Format(total.is_null() ? 0.0 : total.to_double(), "Currency")};
}

std::vector<LegendLine> legend_lines(bool budget_positions) {
  std::vector<LegendLine> out;
  db::Recordset rs = conn().open(
      budget_positions
          ? "SELECT bupo_color, bupo_desc FROM Budget_Position WHERE bupo_inativo = 0 ORDER BY"
            " bupo_pkey"
          : "SELECT sopo_color, sopo_desc FROM Sell_Order_Position ORDER BY sopo_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    LegendLine line;
    const db::Value color = rs.Fields(0).Value();
    if (!color.is_null()) line.color = static_cast<long>(color.to_double());
    line.description = core::trimmed(rs, 1);
    out.push_back(std::move(line));
  }
  return out;
}

BudgetCustomer budget_customer(const std::string& budget_key) {
  BudgetCustomer c;
  db::Recordset rs = conn().open(
      "SELECT sebu_cust_fkey, cust_code, cust_alia, cust_stat, COALESCE(cust_consumidor_final, 0)"
      " AS fc FROM Sell_Order_Budget JOIN Customer ON cust_pkey = sebu_cust_fkey WHERE"
      " sebu_pkey = $1",
      {db::Value(budget_key)});
  if (rs.EOF_()) return c;
  c.found = true;
  c.key = core::trimmed(rs, "sebu_cust_fkey");
  c.code = core::trimmed(rs, "cust_code");
  c.alias = core::trimmed(rs, "cust_alia");
  c.state = core::trimmed(rs, "cust_stat");
  c.final_consumer = core::flag(rs, "fc");
  return c;
}

void approve(const std::string& budget_key, const std::string& memo, bool non_contributor,
             const std::string& customer_state) {
  Marn_Generic::TransactionScope tx("frmAprovacao_Orcamento.cmdSalvar_Click()");
  HistoryRow row;
  row.budget = budget_key;
  row.memo = memo;
  row.approval = true;
  row.non_contributor = non_contributor;
  row.customer_state = customer_state;
  add_history(row);
  set_approved(budget_key, true);
  tx.commit();
}

db::Value Row::value(const std::string& column) const {
  const auto it = values.find(column);
  return it == values.end() ? db::Value() : it->second;
}
std::string Row::text(const std::string& column) const {
  return vb::Trim(value(column).text_or_empty());
}
double Row::number(const std::string& column) const {
  const db::Value v = value(column);
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}
bool Row::flag(const std::string& column) const { return number(column) != 0; }
bool Row::is_null(const std::string& column) const { return value(column).is_null(); }

namespace {

std::vector<Row> rows_of(db::Recordset rs) {
  std::vector<Row> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Row r;
    for (int n = 0; n < rs.field_count(); ++n)
      r.values.emplace(vb::LCase(rs.Fields(n).Name()), rs.Fields(n).Value());
    out.push_back(std::move(r));
  }
  return out;
}

std::optional<Row> first(std::vector<Row> rows) {
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

}  // namespace

std::optional<Row> header(const std::string& budget_key) {
  return first(rows_of(conn().open("SELECT * FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                                   {db::Value(budget_key)})));
}

std::optional<Row> item(const std::string& sebi_pkey) {
  return first(rows_of(conn().open("SELECT * FROM Sell_Order_Budget_Iten WHERE sebi_pkey = $1",
                                   {db::Value(sebi_pkey)})));
}

std::vector<Row> items(const std::string& budget_key) {
  return rows_of(conn().open(
      "SELECT * FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY sebi_orde,"
      " sebi_pkey",
      {db::Value(budget_key)}));
}

std::vector<Row> items_with_stock(const std::string& budget_key) {
  std::vector<Row> rows = rows_of(conn().open(
      "SELECT sebi_pkey, sebi_prod_fkey, sebi_prod_bar__code, sebi_prod_desc, sebi_qty,"
      " sebi_qty_converted, sebi_qty_total, sebi_comprimento, sebi_largura, sebi_almx_fkey FROM"
      " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY sebi_orde, sebi_pkey",
      {db::Value(budget_key)}));
  // The stock of all the items' products in one grouped read, matched here as the keys
  // compare: without regard to case.
  std::unordered_map<std::string, db::Value> stock;
  db::Recordset rs = conn().open(
      "SELECT lower(stoc_prod_fkey::text) || '|' || lower(COALESCE(stoc_almx_fkey::text, '')),"
      " SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey IN (SELECT sebi_prod_fkey FROM"
      " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1) GROUP BY 1",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) stock.emplace(core::text_of(rs, 0), rs.Fields(1).Value());
  for (Row& r : rows) {
    const auto it =
        stock.find(vb::LCase(r.text("sebi_prod_fkey")) + "|" + vb::LCase(r.text("sebi_almx_fkey")));
    r.values["free_stock"] = it == stock.end() ? db::Value(0) : it->second;
  }
  return rows;
}

std::vector<Row> installments(const std::string& budget_key) {
  return rows_of(conn().open(
      "SELECT * FROM Sell_Order_Budget_ToReceive WHERE setb_sebu_fkey = $1 ORDER BY setb_sequ,"
      " setb_pkey",
      {db::Value(budget_key)}));
}

std::vector<Row> participants(const std::string& budget_key) {
  return rows_of(conn().open(
      "SELECT * FROM Sell_Order_Budget_Participantes WHERE seba_sebu_fkey = $1 ORDER BY seba_pkey",
      {db::Value(budget_key)}));
}

int highest_delivery_days(const std::string& budget_key) {
  return static_cast<int>(vb::Val(
      scalar("SELECT trunc(COALESCE(MAX(sebi_deli_days), 0)) FROM Sell_Order_Budget_Iten WHERE"
             " sebi_sebu_fkey = $1",
             {db::Value(budget_key)})));
}

void set_converted(const std::string& sebi_pkey, double converted) {
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_qty_converted = $2 WHERE sebi_pkey = $1",
                 {db::Value(sebi_pkey), db::Value(converted)});
}

bool wholly_converted(const std::string& budget_key) {
  return scalar(
             "SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Sell_Order_Budget_Iten WHERE"
             " sebi_sebu_fkey = $1 AND COALESCE(sebi_qty_converted, 0) < COALESCE(sebi_qty, 0))",
             {db::Value(budget_key)}) == "1";
}

void delete_item(const std::string& sebi_pkey) {
  conn().execute("DELETE FROM Sell_Order_Budget_Iten WHERE sebi_pkey = $1", {db::Value(sebi_pkey)});
}

void delete_mount(const std::string& prbm_key) {
  const std::string mount =
      scalar("SELECT prbm_prmo_fkey FROM Product_Mount_Budget_Product WHERE prbm_pkey = $1",
             {db::Value(prbm_key)});
  conn().execute("DELETE FROM Product_Mount_Budget_Product WHERE prbm_pkey = $1",
                 {db::Value(prbm_key)});
  if (mount.empty() ||
      scalar("SELECT 1 FROM Product WHERE prod_prmo_fkey = $1 LIMIT 1", {db::Value(mount)}) == "1")
    return;
  conn().execute("DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1", {db::Value(mount)});
  conn().execute("DELETE FROM Product_Mount WHERE prmo_pkey = $1", {db::Value(mount)});
}

namespace {

struct ProvisionalTable {
  const char* table;
  const char* prefix;
  const char* link;
};
ProvisionalTable provisional_table(ProvisionalKind kind) {
  return kind == ProvisionalKind::Mount
             ? ProvisionalTable{"Product_Mount_Budget_Product", "prbm_", "prbm_prmo_fkey"}
             : ProvisionalTable{"Product_Composition_Budget_Product", "prbc_", "prbc_prco_fkey"};
}

}  // namespace

std::optional<Row> provisional_product(ProvisionalKind kind, const std::string& key) {
  const ProvisionalTable t = provisional_table(kind);
  std::string columns;
  for (const char* c :
       {"fact_fkey", "fal3_fkey", "desc", "alia", "unit", "gain_perc", "sell_price", "gain_per2",
        "sell_pric2", "gain_per3", "sell_pric3", "gain_per4", "sell_pric4", "buy__pric",
        "defa_tax1", "defa_tax2", "defa_tax1_basi", "trib_situ", "fisc_clas"})
    columns += fmt::format("{}{} AS {}, ", t.prefix, c, c);
  return first(rows_of(conn().open(fmt::format("SELECT {}{} AS link FROM {} WHERE {}pkey = $1",
                                               columns, t.link, t.table, t.prefix),
                                   {db::Value(key)})));
}

std::string code_pattern(ProvisionalKind kind, const std::string& link) {
  return scalar(kind == ProvisionalKind::Mount
                    ? "SELECT prmo_paco_fkey FROM Product_Mount WHERE prmo_pkey = $1"
                    : "SELECT prco_paco_fkey FROM Product_Composition WHERE prco_pkey = $1",
                {db::Value(link)});
}

std::int64_t next_product_code(const std::string& manufacturer, const std::string& family) {
  return core::next_number(
      conn(), {.table = "Product",
               .column = "prod_code",
               .condition = "prod_fact_fkey = $1 AND prod_fal3_fkey = $2",
               .params = {db::Value(manufacturer), db::Value(family)},
               .kind = core::NumberColumn::DigitText,
               .lock_name = "Product_Code/" + vb::LCase(manufacturer) + "/" + vb::LCase(family)});
}

void set_order_total(const std::string& vivi_pkey, double total) {
  conn().execute("UPDATE Sell_Order SET vivi_valu = $2::numeric WHERE vivi_pkey = $1",
                 {db::Value(vivi_pkey), db::Value(total)});
}

void copy_budget_numbers(const std::string& sebu_pkey, const std::string& vivi_pkey) {
  conn().execute(
      "UPDATE Sell_Order SET vivi_joke_numeric_01 = b.n1, vivi_joke_numeric_02 = b.n2 FROM"
      " (SELECT trunc(COALESCE(sebu_joke_numeric_01, 0), 2) AS n1,"
      " trunc(COALESCE(sebu_joke_numeric_02, 0), 2) AS n2 FROM Sell_Order_Budget"
      " WHERE sebu_pkey = $1) b WHERE vivi_pkey = $2",
      {db::Value(sebu_pkey), db::Value(vivi_pkey)});
}

void set_commission_bases(const std::string& vivi_pkey, double base, double base_v2) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_comi_base_perc = $2::numeric,"
      " seli_comi_base_perc_v2 = $3::numeric WHERE seli_vivi_fkey = $1",
      {db::Value(vivi_pkey), db::Value(base), db::Value(base_v2)});
}

NumberedOrder first_order_of_number(const std::string& docu_numb) {
  db::Recordset rs = conn().open(
      "SELECT vivi_pkey, vivi_moty_fkey FROM Sell_Order WHERE vivi_docu_numb = $1"
      " ORDER BY vivi_pkey LIMIT 1",
      {db::Value(vb::Trim(docu_numb))});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::string deletion_refusal(const std::string& sebu_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(sebu_revisao_proxima, '')) FROM Sell_Order_Budget WHERE"
      " sebu_pkey = $1 FOR UPDATE",
      {db::Value(sebu_pkey)});
  if (rs.EOF_()) return "O orçamento não existe mais: foi excluído em outra estação.";
  if (!core::text_of(rs, 0).empty())
    return "Este orçamento foi revisionado e uma versão superior foi gerada, portanto não pode "
           "mais sofrer alterações ou ser excluído.";
  return {};
}

void delete_budget(const std::string& sebu_pkey) {
  const db::Value key(sebu_pkey);
  db::Recordset head = conn().open(
      "SELECT sebu_id, btrim(COALESCE(sebu_cupo_fkey, '')) FROM Sell_Order_Budget WHERE"
      " sebu_pkey = $1",
      {key});
  const db::Value number = head.EOF_() ? db::Value() : head.Fields(0).Value();
  const std::string prospect = head.EOF_() ? std::string() : core::text_of(head, 1);
  conn().execute("DELETE FROM Sell_Order_Budget_ToReceive WHERE setb_sebu_fkey = $1", {key});
  const std::vector<std::string> compositions = core::first_column(
      conn().open("SELECT sebi_prbc_fkey FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 AND"
                  " sebi_prbc_fkey IS NOT NULL ORDER BY sebi_orde, sebi_pkey",
                  {key}));
  conn().execute("DELETE FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1", {key});
  for (const std::string& link : compositions) delete_composition(link);
  conn().execute("DELETE FROM Sell_Order_Budget_History WHERE sbpo_sebu_fkey = $1", {key});
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_revisao_proxima = NULL WHERE sebu_revisao_proxima = $1",
      {key});
  conn().execute(
      "DELETE FROM Step_Detail WHERE stdt_step_fkey IN (SELECT step_pkey FROM Steps WHERE"
      " step_sebu_fkey = $1)",
      {key});
  conn().execute("DELETE FROM Steps WHERE step_sebu_fkey = $1", {key});
  conn().execute(
      "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_sebu_fkey = $1)",
      {key});
  conn().execute(
      "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_sebu_fkey = $1)",
      {key});
  conn().execute("DELETE FROM CRM_Follow_Up WHERE crmf_sebu_fkey = $1", {key});
  conn().execute("DELETE FROM Sell_Order_Budget_Participantes WHERE seba_sebu_fkey = $1", {key});
  // Orders made from the budget stay; only their link to its number goes.
  if (!number.is_null())
    conn().execute("UPDATE Sell_Order SET vivi_sebu_id = NULL WHERE vivi_sebu_id = $1::bigint",
                   {number});
  conn().execute(
      "UPDATE Contrato_Vigencia_Fechamento SET cvfch_sebu_fkey = NULL WHERE cvfch_sebu_fkey = $1",
      {key});
  conn().execute("DELETE FROM Sell_Order_Budget WHERE sebu_pkey = $1", {key});
  // A prospect another budget still names stays; its refusal never stops the deletion.
  if (!prospect.empty() &&
      scalar("SELECT 1 FROM Sell_Order_Budget WHERE sebu_cupo_fkey = $1 LIMIT 1",
             {db::Value(prospect)}) != "1")
    Cls_Customer().DeletePotential_Customer(prospect);
}

std::string position_flagged(bool closed) {
  return scalar(closed ? "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_fechado = 1"
                         " ORDER BY bupo_desc, bupo_pkey LIMIT 1"
                       : "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_parcial = 1"
                         " ORDER BY bupo_desc, bupo_pkey LIMIT 1",
                {});
}

}  // namespace sales::budgets

namespace sales::budgets {

std::vector<RoomItem> room_items(const std::string& budget_key) {
  std::vector<RoomItem> items;
  db::Recordset rs = conn().open(
      "SELECT sebi_pkey, sebi_prod_bar__code, sebi_prod_desc, sebi_qty, sebi_ambiente"
      " FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1"
      " ORDER BY COALESCE(sebi_ambiente_ordem, 0),"
      " COALESCE(NULLIF(btrim(sebi_ambiente), ''), 'zzzzzzzzzzz'), sebi_orde",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    RoomItem i;
    i.key = core::trimmed(rs, 0);
    i.code = core::trimmed(rs, 1);
    i.product = core::trimmed(rs, 2);
    i.qty = number(rs, "sebi_qty");
    const db::Value room = rs.Fields(4).Value();
    if (!room.is_null()) i.room = room.to_text();
    items.push_back(std::move(i));
  }
  return items;
}

std::vector<std::string> budget_rooms(const std::string& budget_key) {
  std::vector<std::string> rooms;
  db::Recordset rs = conn().open(
      "SELECT COALESCE(sebi_ambiente, '<VAZIO>') FROM Sell_Order_Budget_Iten"
      " WHERE sebi_sebu_fkey = $1 GROUP BY sebi_ambiente"
      " ORDER BY MAX(COALESCE(sebi_ambiente_ordem, 0)), sebi_ambiente NULLS LAST",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) rooms.push_back(rs.Fields(0).Value().to_text());
  return rooms;
}

std::vector<std::string> all_rooms() {
  std::vector<std::string> rooms;
  db::Recordset rs = conn().open(
      "SELECT DISTINCT btrim(sebi_ambiente) AS room FROM Sell_Order_Budget_Iten"
      " WHERE btrim(sebi_ambiente) <> '' ORDER BY room",
      {});
  for (; !rs.EOF_(); rs.MoveNext()) rooms.push_back(rs.Fields(0).Value().to_text());
  return rooms;
}

void set_item_room(const std::string& sebi_pkey, const std::string& room) {
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_ambiente = $2 WHERE sebi_pkey = $1",
                 {db::Value(sebi_pkey), db::Value(room)});
}

void set_room_order(const std::string& budget_key, const std::string& room, int order) {
  conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_ambiente_ordem = $3"
      " WHERE sebi_sebu_fkey = $1 AND COALESCE(sebi_ambiente, '<VAZIO>') = $2",
      {db::Value(budget_key), db::Value(room), db::Value(order)});
}

}  // namespace sales::budgets

namespace sales::budgets {

HistoryEntry history_entry(const std::string& sbpo_pkey) {
  HistoryEntry e;
  // The loss reasons belong to an optional CRM installation; without them none is shown.
  const bool reasons = !scalar("SELECT to_regclass('crm_vendas_motivos_perda')::text", {}).empty();
  db::Recordset rs = conn().open(
      fmt::format(
          "SELECT h.sbpo_sebu_fkey, h.sbpo_cuse_fkey, h.sbpo_bupo_dest_fkey, h.sbpo_memo,"
          " h.sbpo_email, h.sbpo_telefone, c.cconc_nome, {} AS reason,"
          " h.sbpo_cconc_id::text, h.sbpo_cvmpr_id::text, h.sbpo_regi_date,"
          " h.sbpo_data_proxima_acao FROM Sell_Order_Budget_History h"
          " LEFT JOIN CRM_Concorrentes c ON c.cconc_id = h.sbpo_cconc_id{}"
          " WHERE h.sbpo_pkey = $1",
          reasons ? "m.cvmpr_descricao" : "NULL::text",
          reasons ? " LEFT JOIN CRM_Vendas_Motivos_Perda m ON m.cvmpr_id = h.sbpo_cvmpr_id" : ""),
      {db::Value(sbpo_pkey)});
  if (rs.EOF_()) return e;
  e.found = true;
  std::string* texts[] = {&e.budget,        &e.user,          &e.destination, &e.memo,
                          &e.email,         &e.phone,         &e.competitor,  &e.loss_reason,
                          &e.competitor_id, &e.loss_reason_id};
  for (int n = 0; n < 10; ++n) *texts[n] = core::trimmed(rs, n);
  for (auto [n, date] : {std::pair{10, &e.registered}, std::pair{11, &e.next_action}}) {
    const db::Value v = rs.Fields(n).Value();
    if (!v.is_null() && !v.is_empty()) *date = v.to_date();
  }
  return e;
}

void update_history(const std::string& sbpo_pkey, const HistoryEdit& edit) {
  conn().execute(
      "UPDATE Sell_Order_Budget_History SET sbpo_data_proxima_acao = $2, sbpo_memo = $3,"
      " sbpo_email = $4, sbpo_telefone = $5, sbpo_cconc_id = NULLIF($6, '')::integer,"
      " sbpo_cvmpr_id = NULLIF($7, '')::integer, sbpo_regi_date = GETDATE(), sbpo_cuse_fkey = $8"
      " WHERE sbpo_pkey = $1",
      {db::Value(sbpo_pkey), edit.next_action ? db::Value(*edit.next_action) : db::Value(),
       db::Value(edit.memo), db::Value(edit.email), db::Value(edit.phone),
       db::Value(edit.competitor_id), db::Value(edit.loss_reason_id),
       db::Value(Session().UserKey)});
}

}  // namespace sales::budgets

namespace sales::budgets {

db::Recordset entry_header(const std::string& key) {
  return conn().open("SELECT * FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(key)});
}

db::Recordset entry_items(const std::string& key, const std::string& customer_key) {
  return conn().open(
      "SELECT i.*, p.prod_service AS svc, (SELECT cp.cusp_refe FROM Customer_Product cp WHERE"
      " cp.cusp_prod_fkey = btrim(i.sebi_prod_fkey) AND cp.cusp_cust_fkey = $2 ORDER BY"
      " cp.cusp_pkey LIMIT 1) AS cust_ref, a.almx_desc AS almx_name FROM Sell_Order_Budget_Iten i"
      " JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey LEFT JOIN Almoxarifados a ON"
      " a.almx_pkey = i.sebi_almx_fkey WHERE i.sebi_sebu_fkey = $1 ORDER BY i.sebi_orde,"
      " i.sebi_pkey",
      {db::Value(key), db::Value(customer_key)});
}

db::Recordset entry_installments(const std::string& key) {
  return conn().open(
      "SELECT d.*, a.acpa_nome FROM Sell_Order_Budget_ToReceive d LEFT JOIN Account_Payment_Type"
      " a ON a.acpa_pkey = d.setb_acpa_fkey WHERE d.setb_sebu_fkey = $1 ORDER BY d.setb_sequ,"
      " d.setb_pkey",
      {db::Value(key)});
}

db::Recordset entry_participants(const std::string& key) {
  return conn().open(
      "SELECT dist_pkey, dist_alia, seba_comissao AS Comissao, tall_pkey, tall_desc, seba_valor"
      " AS Valor FROM Sell_Order_Budget_Participantes JOIN Distributor ON seba_dist_fkey ="
      " dist_pkey LEFT JOIN Installmenting ON seba_tall_fkey = tall_pkey WHERE seba_sebu_fkey ="
      " $1 ORDER BY seba_pkey",
      {db::Value(key)});
}

std::string stored_number(const std::string& key) {
  return scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                {db::Value(key)});
}

std::string stored_id(const std::string& key) {
  return scalar("SELECT sebu_id FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(key)});
}

std::string stored_customer(const std::string& key) {
  return scalar("SELECT sebu_cust_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                {db::Value(key)});
}

std::string key_of_number(const std::string& site, const std::string& number) {
  return scalar(
      "SELECT sebu_pkey FROM Sell_Order_Budget WHERE sebu_site = $1 AND btrim(sebu_docu_numb) ="
      " btrim($2) ORDER BY sebu_pkey LIMIT 1",
      {db::Value(site), db::Value(number)});
}

bool number_used_by_other(const std::string& site, const std::string& number,
                          const std::string& except_key) {
  return !scalar(
              "SELECT 1 FROM Sell_Order_Budget WHERE sebu_docu_numb = $1 AND sebu_site = $2 AND"
              " sebu_pkey <> $3 LIMIT 1",
              {db::Value(number), db::Value(site), db::Value(except_key)})
              .empty();
}

const char* last_price_sql() {
  return "SELECT l.sebi_unit_pric AS price, d.sebu_docu_numb AS numb, d.sebu_regi_date AS regi"
         " FROM Sell_Order_Budget d JOIN Sell_Order_Budget_Iten l ON l.sebi_sebu_fkey ="
         " d.sebu_pkey AND l.sebi_prod_fkey = $2 JOIN Moviment_Type m ON m.moty_pkey ="
         " d.sebu_moty_fkey AND m.moty_venda = 1 WHERE d.sebu_cust_fkey = (SELECT c.cust_pkey"
         " FROM Customer c WHERE c.cust_pkey = $1) ORDER BY d.sebu_regi_date DESC NULLS LAST,"
         " d.sebu_pkey DESC, l.sebi_pkey LIMIT 1";
}

}  // namespace sales::budgets
