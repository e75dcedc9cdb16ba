// The title list of the console: the 53 columns of one nature, the filter panel's conditions
// and the installation's restrictions. Every value typed or picked reaches the statement as a
// parameter.
#include <fmt/format.h>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/title_console/title_console_store.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::title_console {

namespace {

// The names of one nature: the title as the query names it, its column prefix, its party,
// movements and renegotiation links.
struct Names {
  const char* t;      // the title's table as named in the query
  const char* p;      // column prefix
  const char* party;  // party prefix
  const char* m;      // movement prefix
  const char* moves;  // movement table
  const char* reneg;  // renegotiation links
  const char* reneg_p;
};
constexpr Names kPayable{"Account_ToPay",
                         "topa",
                         "dist",
                         "pamo",
                         "Account_ToPay_Moviment",
                         "Account_ToPay_Renegotiation",
                         "repa"};
constexpr Names kReceivable{"Tore_Principal",
                            "tore",
                            "cust",
                            "remo",
                            "Account_ToReceive_Moviment",
                            "Account_ToReceive_Renegotiation",
                            "rere"};

const Names& names(int nature) { return nature == 1 ? kPayable : kReceivable; }

// Writes a text with the nature's names: {t} {p} {party} {m} {moves} {reneg} {r}.
std::string with(const Names& n, std::string_view text) {
  return fmt::format(fmt::runtime(text), fmt::arg("t", n.t), fmt::arg("p", n.p),
                     fmt::arg("party", n.party), fmt::arg("m", n.m), fmt::arg("moves", n.moves),
                     fmt::arg("reneg", n.reneg), fmt::arg("r", n.reneg_p));
}

// Appends a value and gives its placeholder.
std::string param(std::vector<db::Value>& params, db::Value value) {
  params.push_back(std::move(value));
  return "$" + std::to_string(params.size());
}

std::string contains(std::vector<db::Value>& params, const std::string& text) {
  return param(params, "%" + text + "%");
}

vb::DateTime at(const vb::DateTime& d, int h, int m, int s) {
  return vb::DateTime::from_day_number(d.day_number(), (h * 3600LL + m * 60LL + s) * 1'000'000LL);
}

// The columns both natures share, by position; the nature's own fill the rest.
constexpr const char* kCommonColumns = R"sql(
  '' AS sel, coalesce({p}_auditado, 0) <> 0 AS "OK",
  (SELECT count(*) FROM CRM_Follow_Up WHERE crmf_{p}_fkey = {t}.{p}_pkey) AS "E",
  {p}_prin_date AS "Emissão", {p}_due__date AS "Vencimento", {p}_docu_numb AS "Documento",
  {party}_desc AS "{party_caption}", {p}_desc AS "Descrição", {p}_valu AS "Valor Emissão",
  {p}_valu_liqu AS "Valor Líquido", {p}_paid_valu AS "Valor Quitado", 'NÃO' AS "Cheque",
  {p}_orig_due__date AS "Vencto Original", coalesce(Bank.bank_desc, '') AS "Banco Portador",
  cafl_desc AS "Conta Fluxo de Caixa", cfgr_desc AS "Grupo Fluxo de Caixa",
  btrim(coalesce(acpo_desc, '')) AS "Carteira", btrim(coalesce(acpa_nome, '')) AS "Tipo Pagamento",
  {p}_othe_tax__valu AS "Acréscimos", {p}_disc_valu AS "Descontos", acpo_color,
  {t}.{p}_pkey AS {p}_pkey, {p}_data_carteira AS "Data Carteira", 0 AS "Prazo",
  coalesce(settled.last_date, '1900-01-01') AS "Data Pagto",)sql";

// Columns 27 to 32: the sales order, the party and the account of the settlements.
constexpr const char* kPartyColumns = R"sql(
  btrim(coalesce(vivi_docu_numb, '')) AS "Pedido Venda", {party}_code AS "Cod Cedente",
  btrim({party}_alia) AS "{party_caption} (Fantasia)",
  btrim({party}_phon) AS "Telefone {party_caption}",
  coalesce(settled.account, '') AS "Conta Pagto", coalesce(settled.bank, '') AS "Banco Pagto",)sql";

// Column 36 on, the parts both natures share after their own.
constexpr const char* kTailColumns = R"sql(
  {p}_memo AS "Observações", site_site || '-' || site_alia AS "Filial",
  CASE length(regexp_replace(coalesce({party}_docu_01, ''), '[^0-9]', '', 'g'))
    WHEN 14 THEN regexp_replace(regexp_replace(coalesce({party}_docu_01, ''), '[^0-9]', '', 'g'),
      '^(..)(...)(...)(....)(..)$', '\1.\2.\3/\4-\5')
    WHEN 11 THEN regexp_replace(regexp_replace(coalesce({party}_docu_01, ''), '[^0-9]', '', 'g'),
      '^(...)(...)(...)(..)$', '\1.\2.\3-\4')
    ELSE {party}_docu_01::text END AS "CNPJ / CPF",
  {party}_zip AS "CEP Cedente")sql";

// What the title's movements give, in one pass over them: the last settlement's date and memo,
// the highest account and bank code of the settlements' bank movements, and what was released
// for commission.
constexpr const char* kSettled = R"sql(
  LEFT JOIN LATERAL (
    SELECT max(s.{m}_movi_date) FILTER (WHERE sm.mofi_quit) AS last_date,
      (array_agg(coalesce(s.{m}_memo, '') ORDER BY s.{m}_movi_date DESC, s.{m}_pkey DESC)
        FILTER (WHERE sm.mofi_quit))[1] AS memo,
      max(ba.bacc_code) FILTER (WHERE sm.mofi_quit AND bb.bank_pkey IS NOT NULL) AS account,
      max(ba.bacc_bank_code) FILTER (WHERE sm.mofi_quit AND bb.bank_pkey IS NOT NULL) AS bank,
      coalesce(sum(s.{m}_valu) FILTER (WHERE sm.mofi_liberacao_comissao = 1), 0) AS released
    FROM {moves} s INNER JOIN Moviment_Finance_Type sm ON s.{m}_mofi_fkey = sm.mofi_pkey
      LEFT JOIN Bank_Account_Moviment sb ON s.{m}_bamo_fkey = sb.bamo_pkey
      LEFT JOIN Bank_Account ba ON sb.bamo_bacc_fkey = ba.bacc_pkey
      LEFT JOIN Bank bb ON ba.bacc_bank_fkey = bb.bank_pkey
    WHERE s.{m}_{p}_fkey = {t}.{p}_pkey) settled ON true
  LEFT JOIN LATERAL (SELECT c.bacc_pkey FROM Bank_Account c WHERE c.bacc_{party}_fkey =
    {t}.{p}_{party}_fkey ORDER BY c.bacc_pkey LIMIT 1) Bacc_Credito ON true
  LEFT JOIN LATERAL (SELECT bamo_sald_conc FROM Bank_Account_Moviment WHERE bamo_bacc_fkey =
    Bacc_Credito.bacc_pkey AND bamo_conc = 1 AND bamo_sald_conc IS NOT NULL
    ORDER BY bamo_data_refe DESC, bamo_sequ_refe DESC LIMIT 1) credit ON true)sql";

std::string select_list(int nature) {
  const Names& n = names(nature);
  const char* caption = nature == 1 ? "Cedente" : "Sacado";
  std::string common =
      fmt::format(fmt::runtime(std::string(kCommonColumns)), fmt::arg("t", n.t), fmt::arg("p", n.p),
                  fmt::arg("party", n.party), fmt::arg("party_caption", caption));
  std::string party = fmt::format(fmt::runtime(std::string(kPartyColumns)), fmt::arg("p", n.p),
                                  fmt::arg("party", n.party), fmt::arg("party_caption", caption));
  std::string tail = fmt::format(fmt::runtime(std::string(kTailColumns)), fmt::arg("p", n.p),
                                 fmt::arg("party", n.party));
  std::string own_a, own_b;
  if (nature == 1) {
    own_a = "\n  0::numeric AS \"Lib Comissao\", 0::numeric AS \"Pend Comissao\",";
    own_b =
        "\n  coalesce((SELECT max(tpspr_data_emissao) FROM Account_ToPay_Sispag_Remessa WHERE"
        " tpspr_topa_fkey = Account_ToPay.topa_pkey), '1900-01-01') AS \"Data SISPAG\","
        " ''::text AS \"Nosso Numero\", '???' AS \"#Posição Cheque\","
        " settled.memo AS \"Obs Quitação\","
        " coalesce((SELECT max(bord_docu_numb) FROM QIX_Bordero_Titulos INNER JOIN QIX_Bordero"
        " ON brti_bord_fkey = bord_id WHERE brti_topa_fkey = Account_ToPay.topa_pkey)::text, '')"
        " AS \"Borderô N°\", '' AS \"Cartão Bandeira\", '' AS \"Cartão N° Autorização\","
        " '' AS \"Cartão Adm CNPJ\", '' AS \"Vendedor\", '' AS \"PV Ref Cliente\","
        " 0 AS \"Prazo Pagto\","
        " to_char(topa_prin_date, 'YYYY') || '/' || to_char(topa_prin_date, 'MM') AS"
        " \"Emissão A/M\", '' AS \"Sispag CC\", '' AS \"Cartão Adm\","
        " coalesce((SELECT string_agg(cc, '' ORDER BY cc) FROM (SELECT DISTINCT acco_desc || ' ('"
        " || to_char(toac_percent, 'FM999999990.00') || '%) / ' AS cc FROM Account_ToPay_Account"
        " INNER JOIN Account ON toac_acco_fkey = acco_pkey WHERE toac_topa_fkey ="
        " Account_ToPay.topa_pkey) s), '') AS \"Centro de Custo\","
        " coalesce(credit.bamo_sald_conc, 0) AS \"Saldo de Crédito\",";
  } else {
    own_a =
        "\n  settled.released AS \"Lib Comissao\","
        " tore_paid_valu - settled.released AS \"Pend Comissao\",";
    own_b =
        "\n  coalesce((SELECT max(cnfi_date) FROM CNAB_File INNER JOIN CNAB_File_Tore ON cnfi_pkey"
        " = cnft_cnfi_fkey WHERE cnft_tore_fkey = Tore_Principal.tore_pkey), '1900-01-01') AS"
        " \"Data CNAB\", coalesce(tore_boleto_nosso_numero, '') AS \"Nosso Numero\","
        " '???' AS \"#Posição Cheque\", settled.memo AS \"Obs Quitação\", '' AS \"Borderô N°\","
        " coalesce(crca_desc, '') AS \"Cartão Bandeira\", coalesce(tore_numero_autorizacao, '')"
        " AS \"Cartão N° Autorização\", coalesce(crca_cnpj, '') AS \"Cartão Adm CNPJ\","
        " btrim(sell_alia) AS \"Vendedor\", btrim(coalesce(vivi_pedi_refe, '')) AS"
        " \"PV Ref Cliente\", 0 AS \"Prazo Pagto\","
        " to_char(tore_prin_date, 'YYYY') || '/' || to_char(tore_prin_date, 'MM') AS"
        " \"Emissão A/M\", CASE WHEN coalesce(Boleto_Bacc.bacc_code, '') = '' THEN '' ELSE"
        " Boleto_Bank.bank_code || ' | ' || btrim(Boleto_Bacc.bacc_code) || ' [' ||"
        " coalesce(Boleto_Bacc.bacc_owne_name, '') || ']' END AS \"Boleto CC\","
        " coalesce(crdmg_fantasia, '') AS \"Cartão Adm\", '' AS \"Centro de Custo\","
        " -coalesce(credit.bamo_sald_conc, 0) AS \"Saldo de Crédito\",";
  }
  return common + own_a + party + own_b + tail;
}

std::string from_clause(int nature) {
  const Names& n = names(nature);
  std::string from;
  if (nature == 1) {
    from =
        " FROM Account_ToPay INNER JOIN Distributor ON topa_dist_fkey = dist_pkey"
        " LEFT JOIN Bank ON topa_bank_fkey = Bank.bank_pkey"
        " INNER JOIN Cash_Flow ON topa_cafl_fkey = cafl_pkey"
        " LEFT JOIN Cash_Flow_Group ON cafl_cfgr_fkey = cfgr_pkey"
        " LEFT JOIN Account_Position ON topa_acpo_fkey = acpo_pkey"
        " LEFT JOIN Account_Payment_Type ON topa_acpa_fkey = acpa_pkey"
        " LEFT JOIN Fiscal_Document_In ON topa_fiin_fkey = fiin_pkey"
        " LEFT JOIN Sell_Order ON topa_vivi_fkey = vivi_pkey"
        " LEFT JOIN Site ON topa_site = site_site";
  } else {
    from =
        " FROM Account_ToReceive Tore_Principal INNER JOIN Customer ON tore_cust_fkey = cust_pkey"
        " LEFT JOIN Bank ON tore_bank_fkey = Bank.bank_pkey"
        " INNER JOIN Cash_Flow ON tore_cafl_fkey = cafl_pkey"
        " LEFT JOIN Cash_Flow_Group ON cafl_cfgr_fkey = cfgr_pkey"
        " LEFT JOIN Account_Position ON tore_acpo_fkey = acpo_pkey"
        " LEFT JOIN Account_Payment_Type ON tore_acpa_fkey = acpa_pkey"
        " LEFT JOIN Fiscal_Document_Out ON tore_fiou_fkey = fiou_pkey"
        " LEFT JOIN Sell_Order ON tore_vivi_fkey = vivi_pkey"
        " LEFT JOIN Seller ON vivi_sell_fkey = sell_pkey"
        " LEFT JOIN CreditCard_Admin ON tore_crca_fkey = crca_pkey"
        " LEFT JOIN CreditCard_Manager ON tore_crdmg_id = crdmg_id"
        " LEFT JOIN Bank_Account Boleto_Bacc ON tore_boleto_bacc_fkey = Boleto_Bacc.bacc_pkey"
        " LEFT JOIN Bank Boleto_Bank ON Boleto_Bacc.bacc_bank_fkey = Boleto_Bank.bank_pkey"
        " LEFT JOIN Site ON tore_site = site_site";
  }
  return from + with(n, kSettled);
}

// Whether the session's user belongs to the user group.
bool in_group(const char* group) {
  db::Recordset rs = Session().Connection().open(
      "SELECT count(*) FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1 AND cusg_cuse_fkey = $2",
      {group, Session().UserKey});
  return rs.Fields(0).Value().to_long() > 0;
}

// The keys of the setting's list, each written in quotes and separated by commas.
std::vector<std::string> quoted_list(const std::string& text) {
  std::vector<std::string> keys;
  for (const std::string& part : vb::Split(text, ",")) {
    std::string key = vb::Trim(part);
    if (key.size() >= 2 && key.front() == '\'' && key.back() == '\'')
      key = key.substr(1, key.size() - 2);
    if (!key.empty()) keys.push_back(vb::LCase(key));
  }
  return keys;
}

// The installation's restriction on payables for the session's user, or nothing.
std::string installation_condition(std::vector<db::Value>& params) {
  const std::string& id = Session().CustomizationId;
  if (id == "PALUNDOREX" || id == "SOLDRAN" || id == "FABRICA_DORVANA") {
    if (in_group("8C5764E4-46B5-4B02-BEE5-FC25856200FF"))
      return "coalesce(dist_dity_fkey, '') <> '00001'";
  } else if (id == "QUENDA_PELVORA") {
    if (!in_group("2B3D2264-663E-47EE-98EB-D016B34BA489")) {
      const std::vector<std::string> keys =
          quoted_list(Marn_Generic::GetSetting("QUENDA_FINA_RESTR_CAFL"));
      // An empty list restricts nothing.
      if (!keys.empty()) {
        std::string list = "ARRAY[";
        for (size_t i = 0; i < keys.size(); ++i)
          list += (i ? ", " : "") + param(params, keys[i]) + "::text";
        return "NOT lower(topa_cafl_fkey::text) = ANY(" + list + "])";
      }
    }
  }
  return {};
}

}  // namespace

std::string title_where(const TitleFilter& f, int nature, std::vector<db::Value>& params) {
  const Names& n = names(nature);
  const bool receivable = nature == 2;
  std::vector<std::string> c;
  auto add = [&](std::string condition) { c.push_back(std::move(condition)); };
  auto col = [&](const char* suffix) { return std::string(n.p) + "_" + suffix; };
  const std::string key = std::string(n.t) + "." + n.p + "_pkey";

  if (!f.branch.empty()) add(col("site") + " = " + param(params, f.branch));
  if (!f.document.empty()) add(col("docu_numb") + " LIKE " + contains(params, f.document));
  if (!f.description.empty()) add(col("desc") + " LIKE " + contains(params, f.description));
  if (!f.memo.empty()) add(col("memo") + " LIKE " + contains(params, f.memo));
  if (!f.party_name.empty())
    add(std::string(n.party) + "_desc LIKE " + contains(params, f.party_name));
  if (f.range_value > vb::Currency()) {
    const char* column = f.range_column == "Valor Líquido"    ? "valu_liqu"
                         : f.range_column == "Valor Emissão"  ? "valu"
                         : f.range_column == "Valor Quitação" ? "paid_valu"
                                                              : nullptr;
    if (column)
      add(col(column) + " BETWEEN " + param(params, f.range_value - f.range_variation) + " AND " +
          param(params, f.range_value + f.range_variation));
  }
  if (!f.parties.empty()) {
    std::string list;
    for (const std::string& p : f.parties) list += (list.empty() ? "" : ", ") + param(params, p);
    add(col(receivable ? "cust_fkey" : "dist_fkey") + " IN (" + list + ")");
  }
  if (f.period_start) {
    const std::string from = param(params, at(*f.period_start, 0, 0, 0));
    const vb::DateTime end = f.period_end.value_or(*f.period_start);
    switch (f.date_kind) {
      case DateKind::Issue:
        add(col("prin_date") + " BETWEEN " + from + " AND " + param(params, at(end, 23, 59, 0)));
        break;
      case DateKind::Due:
        add(col("due__date") + " BETWEEN " + from + " AND " + param(params, at(end, 23, 59, 0)));
        break;
      case DateKind::Settlement:
        add(with(n,
                 "{t}.{p}_pkey IN (SELECT {m}_{p}_fkey FROM {moves} INNER JOIN"
                 " Moviment_Finance_Type ON {m}_mofi_fkey = mofi_pkey WHERE mofi_quit AND"
                 " {m}_movi_date BETWEEN ") +
            from + " AND " + param(params, at(end, 23, 59, 59)) + ")");
        break;
      case DateKind::None:
        break;
    }
  }
  const std::string olds = with(n, "(SELECT {r}_old__{p}_fkey FROM {reneg})");
  const std::string news = with(n, "(SELECT {r}_new__{p}_fkey FROM {reneg})");
  switch (f.renegotiation) {
    case Renegotiation::Old:
      add(key + " IN " + olds);
      break;
    case Renegotiation::New:
      add(key + " IN " + news);
      break;
    case Renegotiation::Never:
      add(key + " NOT IN " +
          with(n,
               "(SELECT {r}_new__{p}_fkey FROM {reneg} WHERE"
               " {r}_new__{p}_fkey IS NOT NULL)") +
          " AND " + key + " NOT IN " +
          with(n, "(SELECT {r}_old__{p}_fkey FROM {reneg} WHERE {r}_old__{p}_fkey IS NOT NULL)"));
      break;
    case Renegotiation::Final:
      add(key + " NOT IN " +
          with(n, "(SELECT {r}_old__{p}_fkey FROM {reneg} WHERE {r}_old__{p}_fkey IS NOT NULL)"));
      break;
    case Renegotiation::All:
      break;
  }
  const int ticked = int(f.partial) + int(f.settled) + int(f.pending);
  if (ticked > 0 && ticked < 3) {
    std::vector<std::string> terms;
    if (f.partial)
      terms.push_back("(" + col("valu_liqu") + " > 0 AND " + col("paid_valu") + " > 0)");
    if (f.settled) terms.push_back("(" + col("valu_liqu") + " <= 0)");
    if (f.pending)
      terms.push_back("(" + col("valu_liqu") + " > 0 AND " + col("paid_valu") + " = 0)");
    add("(" + vb::Join(terms, " OR ") + ")");
  }
  if (!f.movement_type.empty())
    add(key + with(n, " IN (SELECT {m}_{p}_fkey FROM {moves} WHERE {m}_mofi_fkey = ") +
        param(params, f.movement_type) + ")");
  if (receivable && f.ignore_commission_release)
    add(key +
        " NOT IN (SELECT remo_tore_fkey FROM Account_ToReceive_Moviment INNER JOIN"
        " Moviment_Finance_Type ON remo_mofi_fkey = mofi_pkey WHERE mofi_liberacao_comissao = 1"
        " AND remo_tore_fkey IS NOT NULL)");
  if (!f.cash_flow_group.empty()) add("cafl_cfgr_fkey = " + param(params, f.cash_flow_group));
  if (!f.cash_flow_account.empty())
    add(col("cafl_fkey") + " = " + param(params, f.cash_flow_account));
  if (receivable && !f.seller.empty()) {
    const std::string seller = param(params, f.seller);
    if (f.seller_basis == SellerBasis::Customer) {
      add("cust_sell_fkey = " + seller);
    } else {
      add("EXISTS (SELECT 1 FROM Account_ToReceive Tore_Filho INNER JOIN Fiscal_Document_Out F1"
          " ON Tore_Filho.tore_fiou_fkey = F1.fiou_pkey WHERE Tore_Filho.tore_pkey ="
          " Tore_Principal.tore_pkey AND F1.fiou_sell_fkey = " +
          seller +
          " UNION SELECT 1 FROM Account_ToReceive_Renegotiation INNER JOIN Account_ToReceive"
          " Tore_Filho ON rere_old__tore_fkey = Tore_Filho.tore_pkey INNER JOIN"
          " Fiscal_Document_Out F2 ON Tore_Filho.tore_fiou_fkey = F2.fiou_pkey WHERE"
          " rere_new__tore_fkey = Tore_Principal.tore_pkey AND F2.fiou_sell_fkey = " +
          seller + ")");
    }
  }
  if (f.bank)
    add(f.bank->empty() ? col("bank_fkey") + " IS NULL"
                        : col("bank_fkey") + " = " + param(params, *f.bank));
  if (f.payment_type)
    add(f.payment_type->empty() ? col("acpa_fkey") + " IS NULL"
                                : col("acpa_fkey") + " = " + param(params, *f.payment_type));
  if (f.position) {
    if (f.position->empty())
      add(f.position_differs ? "NOT " + col("acpo_fkey") + " IS NULL"
                             : col("acpo_fkey") + " IS NULL");
    else
      add(f.position_differs
              ? "coalesce(" + col("acpo_fkey") + ", '') <> " + param(params, *f.position)
              : col("acpo_fkey") + " = " + param(params, *f.position));
  }
  if (!f.series.empty())
    add(std::string(receivable ? "fiou_seri" : "fiin_type") + " = " + param(params, f.series));
  if (f.invoice_start) {
    const vb::DateTime end = f.invoice_end.value_or(*f.invoice_start);
    add(std::string(receivable ? "fiou_date" : "fiin_in___date") + " BETWEEN " +
        param(params, at(*f.invoice_start, 0, 0, 0)) + " AND " +
        param(params, at(end, 23, 59, 59)));
  }
  if (receivable && !f.delivery_receipt.empty())
    add("Tore_Principal.tore_pkey IN (SELECT DISTINCT tore_pkey FROM Account_ToReceive INNER"
        " JOIN Fiscal_Document_Out_Sell_Order ON tore_fiou_fkey = fise_fiou_fkey INNER JOIN"
        " Sell_Order_ToReceive ON fise_vivi_fkey = seto_vivi_fkey WHERE"
        " seto_comprovante_entrega = " +
        param(params, f.delivery_receipt) + ")");
  if (!f.settlement_number.empty()) {
    const std::string number = param(
        params,
        std::string(f.settlement_number.size() < 10 ? 10 - f.settlement_number.size() : 0, '0') +
            f.settlement_number);
    if (receivable)
      add("Tore_Principal.tore_pkey IN (SELECT DISTINCT tore_pkey FROM Account_ToReceive INNER"
          " JOIN Fiscal_Document_Out_Sell_Order ON tore_fiou_fkey = fise_fiou_fkey INNER JOIN"
          " Acerto_Financeiro_Itens ON fise_vivi_fkey = acit_vivi_fkey INNER JOIN"
          " Acerto_Financeiro ON acit_acer_fkey = acer_pkey WHERE acer_docu_numb = " +
          number + ")");
    else
      add("Account_ToPay.topa_pkey IN (SELECT DISTINCT topa_pkey FROM Account_ToPay INNER JOIN"
          " Acerto_Financeiro ON topa_acer_fkey = acer_pkey WHERE acer_docu_numb = " +
          number + ")");
  }
  if (!f.own_invoice.empty())
    add(std::string(receivable ? "fiou_docu_numb" : "fiin_code") + " LIKE " +
        contains(params, f.own_invoice));
  if (receivable && !f.sell_order.empty())
    add("vivi_docu_numb LIKE " + contains(params, f.sell_order));
  return vb::Join(c, " AND ");
}

Statement title_query(const TitleFilter& filter, int nature, const std::vector<std::string>& keys) {
  Statement s;
  std::string where;
  if (!keys.empty()) {
    std::string list;
    for (const std::string& k : keys) list += (list.empty() ? "" : ", ") + param(s.params, k);
    where = with(names(nature), "{t}.{p}_pkey IN (") + list + ")";
  } else {
    where = title_where(filter, nature, s.params);
    if (nature == 1) {
      const std::string extra = installation_condition(s.params);
      if (!extra.empty()) where = where.empty() ? extra : where + " AND " + extra;
    }
  }
  s.sql = "SELECT" + select_list(nature) + from_clause(nature);
  if (!vb::Trim(where).empty()) s.sql += " WHERE " + where;
  s.sql += nature == 1 ? " ORDER BY topa_due__date, Account_ToPay.topa_pkey"
                       : " ORDER BY tore_due__date, tore_docu_numb, Tore_Principal.tore_pkey";
  return s;
}

db::Recordset open_titles(const Statement& statement) {
  return open_uncompiled(statement.sql, statement.params);
}

db::Recordset open_uncompiled(const std::string& sql, const std::vector<db::Value>& params) {
  // These reads' plans are costly enough for the server to compile them, which takes longer
  // than running them: the compilation is off for the one read. They are planned for the
  // period they get, too: a plan made once for any period guesses its length and joins the
  // movements row by row.
  Marn_Generic::TransactionScope tx("frmAccount_Maintenance_New.open_uncompiled()");
  db::Connection& conn = Session().Connection();
  conn.execute("SET LOCAL jit = off; SET LOCAL plan_cache_mode = force_custom_plan");
  db::Recordset rs = conn.open(sql, params);
  tx.commit();
  return rs;
}

}  // namespace finance::title_console
