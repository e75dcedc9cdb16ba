// The customer card's loading, new customer, saving and modes. One table pairs each control
// with its `Customer` column and the way the value is shown and stored; the load fills the
// controls from it in its order and the save reads the values back through it.
#include <fmt/format.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_card_store.h"
#include "registers/customer/customer_store.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {
namespace {

using customer_card::CustomerRecord;

// How a control shows its column and how the column is written back.
enum class Bind {
  Text,        // trimmed on load; written as typed
  TextTrim,    // trimmed on load; written trimmed
  Masked,      // a masked field: shown as stored, written trimmed
  Document,    // the main document: written without the mask's literals when typed through it
  NumberText,  // the number's text, trimmed; written as the number typed
  BoxNumber,   // a postal box's number: an empty box is written as 0 and shows empty again
  Number,      // the number with two decimals; written as the number typed
  State,       // the entry beginning with the state code; written as its first two letters
  Keyed,       // the entry whose key ends with the column's value; written as its key
  ComboText,   // the column's text becomes the list's text; written trimmed, NULL when empty
  Box,         // ticked when the column is true; written 1 or 0
  Date,        // the date, or none; written as the date or NULL
};

// The control is borrowed from the form, never owned. The bind must suit the control's real class,
// because the load and the save cast by it unchecked: Masked and Document need a MaskedEdit,
// State, Keyed and ComboText a ComboBox, Box a CheckBox, Date a DatePicker, and the rest a
// TextBox. A null control means that the load and the save pick the row's rule by its column name.
struct Binding {
  ui::Control* control;
  const char* column;
  Bind bind;
  // The same width serves both ways: the load compares that tail of each key with the stored
  // value, and the save writes that tail.
  int key_width = 0;             // keyed lists: how many last characters of the key count
  // Read only by the save, where index 0 then gives NULL. Without it the first entry is written as
  // its own key.
  bool null_on_first = false;    // keyed lists: the first entry stands for no value
  // Read only by the load. The save writes NULL for a list with no entry chosen, whatever this
  // flag says.
  bool unmatched_empty = false;  // keyed lists: no entry rather than the first when unmatched
};

// A NULL column comes out as an empty string, so callers need no test of their own before filling
// a text control.
std::string trimmed_text(const db::Value& v) { return vb::Trim(v.text_or_empty()); }

// The last `width` characters of a key, trimmed, as the lists of fixed-width keys compare them.
std::string key_tail(const std::string& key, int width) { return vb::Trim(vb::Right(key, width)); }

// Sets the fallback first and lets a match replace it, so a value with no entry ends on the first
// entry, or on none when `none_first` is set or the list is empty. With a width of 5, the key
// "AB00012" is compared as "00012". An empty value is searched too and matches an entry whose key
// tail is blank.
void select_keyed(ui::ComboBox& combo, const std::string& value, int width, bool none_first) {
  // The condition groups as (none_first or empty list), so an empty list never gets index 0.
  combo.SetListIndex(none_first || combo.ListCount() == 0 ? -1 : 0);
  const std::string wanted = vb::Trim(value);
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (key_tail(ui::key_of(combo, i), width) == wanted) {
      combo.SetListIndex(i);
      return;
    }
  }
}

// Only the first two letters of an entry are compared, against the whole value and without regard
// to case: "sp" finds "SP - ...", while a value of three letters finds nothing and leaves the
// first entry selected. The caller passes the value already trimmed.
void select_state(ui::ComboBox& combo, const std::string& value) {
  combo.SetListIndex(combo.ListCount() == 0 ? -1 : 0);
  const std::string wanted = vb::UCase(value);
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (vb::UCase(vb::Left(combo.List(i), 2)) == wanted) {
      combo.SetListIndex(i);
      return;
    }
  }
}

// A missing number shows as an empty box, which keeps it apart from a stored zero, shown with two
// decimals.
std::string number_text(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return {};
  return vb::Format(v, "#,##0.00");
}

// Tests for an empty string only, so the caller trims first; otherwise a few blanks would be
// stored as text instead of NULL.
db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

}  // namespace

// The controls with their columns, in the order the load fills them.
static std::vector<Binding> bindings(frmCustomer& f) {
  // The order carries meaning. `cboUF` must be filled before the person kind, whose rule reads the
  // state shown, and `txtPais` comes after `cboUF`, whose handler may write the country. The rows
  // hold addresses of this form's controls, so the table is built on each call and must not
  // outlive the form.
  std::vector<Binding> b = {
      {&f.txtFantasia, "cust_alia", Bind::Text},
      {&f.txtEndereco, "cust_adrr", Bind::TextTrim},
      {&f.txtNumero, "cust_numb", Bind::TextTrim},
      {&f.txtComplemento, "cust_comp", Bind::TextTrim},
      {&f.txtCEP, "cust_zip", Bind::Masked},
      {&f.txtBairro, "cust_neib", Bind::TextTrim},
      {&f.txtCidade, "cust_city", Bind::TextTrim},
      {&f.cboUF, "cust_stat", Bind::State},
      {&f.txtPais, "cust_coun", Bind::Text},
      {&f.txtUF_EX, "cust_stat_ex", Bind::Text},
      {&f.txtDocu_01, "cust_docu_01", Bind::Document},
      {&f.txtDocu_02, "cust_docu_02", Bind::TextTrim},
      {&f.txtDocu_03, "cust_docu_03", Bind::TextTrim},
      {&f.txtDocu_04, "cust_docu_04", Bind::TextTrim},
      {&f.txtSuframa, "cust_suframa", Bind::TextTrim},
      {nullptr, "cust_is___ente", Bind::Text},  // the person kind, rule of its own
      {&f.cboRegiao, "cust_regi_fkey", Bind::Keyed, 20, true},
      {&f.cboCanal, "cust_cana_fkey", Bind::Keyed, 10, true},
      {&f.cboOS_Tipo, "cust_osti_fkey", Bind::Keyed, 10, true},
      {nullptr, "cust_frete_padrao", Bind::Text},  // the freight list, rule of its own
      {&f.cboGrupo_Empresarial, "cust_grupo_empresarial", Bind::ComboText},
      {&f.txtCobranca_Endereco, "cust_bill_adrr", Bind::TextTrim},
      {&f.txtCobranca_Numero, "cust_bill_numb", Bind::TextTrim},
      {&f.txtCobranca_Complemento, "cust_bill_comp", Bind::TextTrim},
      {&f.txtCobranca_CEP, "cust_bill_zip", Bind::Masked},
      {&f.txtCobranca_Bairro, "cust_bill_neib", Bind::TextTrim},
      {&f.txtCobranca_Cidade, "cust_bill_city", Bind::TextTrim},
      {&f.cboCobranca_UF, "cust_bill_stat", Bind::State},
      {&f.txtCobranca_Pais, "cust_bill_coun", Bind::TextTrim},
      {&f.txtCobranca_UF_EX, "cust_bill_stat_ex", Bind::Text},
      {&f.txtTelefone_1, "cust_phon", Bind::Text},
      {&f.txtTelefone_2, "cust_phon_2", Bind::Text},
      {&f.txtFax, "cust_fax", Bind::Text},
      {&f.txtSite, "cust_inet_addr", Bind::Text},
      {&f.txtPonto_Referencia, "cust_ponto_referencia", Bind::Text},
      {&f.txtConjuge, "cust_conjuge", Bind::Text},
      {&f.txtProfissao, "cust_profissao", Bind::Text},
      {&f.txtEmail, "cust_inet_mail", Bind::Text},
      {&f.cboSituacao, "cust_status", Bind::Keyed, 5},
      {&f.cboVendedor1, "cust_sell_fkey", Bind::Keyed, 20, true},
      {&f.cboVendedor2, "cust_sell2_fkey", Bind::Keyed, 20, true},
      {&f.txtMemo, "cust_memo", Bind::TextTrim},
      {&f.txtMemo_Producao, "cust_memo_producao", Bind::TextTrim},
      {&f.cboABC, "cust__abc", Bind::ComboText},
      {&f.cboPotencial_ABC, "cust_potencial_abc", Bind::ComboText},
      {&f.cboRamo, "cust_ramo_fkey", Bind::Keyed, 6, true},
      {nullptr, "cust_carr_fkey", Bind::Text},  // the carrier, rule of its own
      {&f.txtCredito, "cust_cred_valo", Bind::Number},
      {&f.txtContaContabil, "cust_conta_contabil", Bind::TextTrim},
      {&f.txtCelular, "cust_celu", Bind::TextTrim},
      {&f.txtEntrega_Endereco, "cust_deli_adrr", Bind::TextTrim},
      {&f.txtEntrega_Numero, "cust_deli_numb", Bind::TextTrim},
      {&f.txtEntrega_Complemento, "cust_deli_comp", Bind::TextTrim},
      {&f.txtEntrega_CEP, "cust_deli_zip", Bind::Masked},
      {&f.txtEntrega_Bairro, "cust_deli_neib", Bind::TextTrim},
      {&f.txtEntrega_Cidade, "cust_deli_city", Bind::TextTrim},
      {&f.cboEntrega_UF, "cust_deli_stat", Bind::State},
      {&f.txtEntrega_Pais, "cust_deli_coun", Bind::TextTrim},
      {&f.txtEntrega_UF_EX, "cust_deli_stat_ex", Bind::Text},
      {&f.dtpNascimento, "cust_birt_date", Bind::Date},
      {&f.txtEntrega_Documento, "cust_deli_cnpj_cpf", Bind::TextTrim},
      {&f.cboCondPagto, "cust_tall_fkey", Bind::Keyed, 20, true},
      {&f.cboTipoMovimento, "cust_moty_fkey", Bind::Keyed, 20, true},
      {&f.txtPostal1, "cust_postal_1", Bind::BoxNumber},
      {&f.txtPostal2, "cust_postal_2", Bind::BoxNumber},
      {&f.txtComissao_Base_Perc, "cust_comissao_base_perc", Bind::NumberText},
      {&f.txtComissao_Vendedor1, "cust_sell_1_comissao_perc", Bind::NumberText},
      {&f.txtComissao_Vendedor2, "cust_sell_2_comissao_perc", Bind::NumberText},
      {&f.txtComissao_Vendedor3, "cust_sell_3_comissao_perc", Bind::NumberText},
      {&f.txtDesconto_Padrao, "cust_desconto_padrao_perc", Bind::NumberText},
      {&f.dtpClienteDesde, "cust_cliente_desde", Bind::Date},
      {&f.chkConsumidorFinal, "cust_consumidor_final", Bind::Box},
      {&f.chkISSQN_Fonte, "cust_retem_issqn", Bind::Box},
      {&f.chkSimples, "cust_simples_nacional", Bind::Box},
      {&f.chkMEI, "cust_mei", Bind::Box},
      {&f.txtNFE_Email, "cust_email_nfe", Bind::TextTrim},
      {&f.txtEmail_Cobranca, "cust_email_cobranca", Bind::TextTrim},
      {&f.cboTipoCliente, "cust_cuty_fkey", Bind::Keyed, 20, false, true},
  };
  // Static because the bindings keep the bare pointers after this function returns. The first
  // index is the goal less one, the second the seller less one.
  static const char* kGoalColumns[10][2] = {
      {"cust_meta_1_sell_1", "cust_meta_1_sell_2"}, {"cust_meta_2_sell_1", "cust_meta_2_sell_2"},
      {"cust_meta_3_sell_1", "cust_meta_3_sell_2"}, {"cust_meta_4_sell_1", "cust_meta_4_sell_2"},
      {"cust_meta_5_sell_1", "cust_meta_5_sell_2"}, {"cust_meta_6_sell_1", "cust_meta_6_sell_2"},
      {"cust_meta_7_sell_1", "cust_meta_7_sell_2"}, {"cust_meta_8_sell_1", "cust_meta_8_sell_2"},
      {"cust_meta_9_sell_1", "cust_meta_9_sell_2"}, {"cust_meta_10_sell_1", "cust_meta_10_sell_2"}};
  // Goals count from 1 and the array from 0: goal 10 takes row 9, so the loop adds twenty bindings
  // in all.
  for (int goal = 1; goal <= 10; ++goal) {
    b.push_back({&f.goal_value(goal, 1), kGoalColumns[goal - 1][0], Bind::Number});
    b.push_back({&f.goal_value(goal, 2), kGoalColumns[goal - 1][1], Bind::Number});
  }
  // This row also stands for the billing weekday, `cust_faturamento_dia_semana`, which has no row
  // of its own.
  b.push_back({nullptr, "cust_fechamento_periodo", Bind::Text});  // rule C
  // Both days are bound as Text, but the load and the save know them by column name and treat them
  // as whole numbers. Renaming a column here means changing those tests too.
  b.push_back({&f.txtFaturamento_Inicio, "cust_faturamento_dia_inicio", Bind::Text});
  b.push_back({&f.txtFaturamento_Fim, "cust_faturamento_dia_fim", Bind::Text});
  // Neither flag is set, so an unmatched value falls to the first entry, and that entry is saved
  // as its key, not as NULL.
  b.push_back({&f.cboLista_Padrao, "cust_lista_padrao", Bind::Keyed, 10});
  b.push_back({&f.chkCertificado_Qualidade, "cust_exige_certificado", Bind::Box});
  return b;
}

namespace {

// The billing weekday options by the column's value (0 any day, 2 Monday ... 7 Saturday).
ui::OptionButton& weekday_option(frmCustomer& f, long day) {
  // Any value outside 2 to 7, 1 included, lands on the free option. The save mirrors this by
  // writing 0 when none of the six days is ticked.
  switch (day) {
    case 2:
      return f.optFaturamento_Segunda;
    case 3:
      return f.optFaturamento_Terca;
    case 4:
      return f.optFaturamento_Quarta;
    case 5:
      return f.optFaturamento_Quinta;
    case 6:
      return f.optFaturamento_Sexta;
    case 7:
      return f.optFaturamento_Sabado;
    default:
      return f.optFaturamento_Livre;
  }
}

// The option is a pointer to member, so one constant table serves any instance of the form.
struct PeriodOption {
  const char* code;
  ui::OptionButton frmCustomer::*option;
};
// The option for no period is left out on purpose of both loops: the load starts from it and the
// save starts from NULL, and only a code found here replaces that start.
constexpr PeriodOption kPeriods[] = {{"M", &frmCustomer::optPeriodo_Mensal},
                                     {"Q", &frmCustomer::optPeriodo_Quinzenal},
                                     {"S", &frmCustomer::optPeriodo_Semanal},
                                     {"D", &frmCustomer::optPeriodo_Diario}};

// A number column read as the card reads typed numbers: two decimals, 0 when missing.
long whole_of(const db::Value& v) {
  // The cast cuts the fraction off, so 5.9 gives 5. A value whose conversion throws counts as 0,
  // so one bad day number does not stop the whole load.
  if (v.is_null() || v.is_empty()) return 0;
  try {
    return static_cast<long>(v.to_double());
  } catch (const std::exception&) {
    return 0;
  }
}

// In this format "mm" is the month and "nn" the minutes; swapping them would show the month in the
// time. A missing date gives an empty caption.
std::string stamp(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return {};
  return vb::Format(v, "dd/mm/yyyy hh:nn:ss");
}

}  // namespace

// Goes through the remembered reader, so repeated calls during a load share one answer.
std::string frmCustomer::site_country() const { return country_of_site(Session().SiteCode); }

// Outside a load there is no store and each call reads afresh. During one, the first call for a
// code reads it and later calls return the kept text. A read that throws stores nothing, so the
// next call tries again.
std::string frmCustomer::country_of_site(const std::string& site_code) const {
  if (!load_lookups_) return customer_card::site_country(site_code);
  // Sites and branches share one map. The prefix keeps a site and a branch with the same code
  // apart.
  const std::string tag = "site:" + site_code;
  auto found = load_lookups_->countries.find(tag);
  if (found == load_lookups_->countries.end())
    found = load_lookups_->countries.emplace(tag, customer_card::site_country(site_code)).first;
  return found->second;
}

// Same pattern as `country_of_site`, under the "branch:" prefix and for the session's branch only.
std::string frmCustomer::branch_country_read() const {
  if (!load_lookups_) return branch_country();
  const std::string tag = "branch:" + Session().BranchCode;
  auto found = load_lookups_->countries.find(tag);
  if (found == load_lookups_->countries.end())
    found = load_lookups_->countries.emplace(tag, branch_country()).first;
  return found->second;
}

// Fills the map before the handlers ask. The tags must be spelled exactly as the two readers build
// them, or the entries would go unused and each country would be read again. Without an open store
// it does nothing.
void frmCustomer::prefetch_load_lookups() const {
  if (!load_lookups_) return;
  // The site's and the branch's countries in one statement, each kept as its reader gives it.
  const auto [site, branch] =
      customer_card::stored_site_countries(Session().SiteCode, Session().BranchCode);
  // The site's country is put in upper case and the branch's only trimmed. Callers compare these
  // texts, as `fill_person_kind` does with "BRASIL", so the treatment must stay the same as in the
  // single reads.
  load_lookups_->countries.emplace("site:" + Session().SiteCode, vb::UCase(site));
  load_lookups_->countries.emplace("branch:" + Session().BranchCode, vb::Trim(branch));
}

// Within one load a setting keeps the value it had at its first reading, even if it is changed
// meanwhile.
std::string frmCustomer::setting(const std::string& key) const {
  if (!load_lookups_) return Marn_Generic::GetSetting(key);
  auto found = load_lookups_->settings.find(key);
  if (found == load_lookups_->settings.end())
    found = load_lookups_->settings.emplace(key, Marn_Generic::GetSetting(key)).first;
  return found->second;
}

// An empty answer is remembered as well, so a key without flags is not looked up again in the same
// load.
std::optional<CustomerTypeFlags> frmCustomer::customer_type_flags(const std::string& key) const {
  if (!load_lookups_) return read_customer_type_flags(key);
  auto found = load_lookups_->types.find(key);
  if (found == load_lookups_->types.end())
    found = load_lookups_->types.emplace(key, read_customer_type_flags(key)).first;
  return found->second;
}

// Works in two stages: everything needed is read first with no control touched, then the card is
// filled. A failure in the first stage leaves the previous customer on display; one in the second
// empties the card. True is returned only when the customer is fully shown.
bool frmCustomer::VoqLoad(const std::string& key) {
  if (!loaded()) Load();
  // The look-ups the handlers repeat are remembered to the end of this load only: a retry or
  // a later load reads them again.
  struct Remembering {
    // Opening the store discards anything kept before, and the destructor closes it on every way
    // out, exceptions included. A retry calls `VoqLoad` inside this scope: the inner call starts
    // with a new store and closes it, and the outer reset then finds it already empty.
    std::optional<LoadLookups>& lookups;
    explicit Remembering(std::optional<LoadLookups>& l) : lookups(l) { lookups.emplace(); }
    ~Remembering() { lookups.reset(); }
  } remembering(load_lookups_);
  // Declared outside the block because the filling stage uses them after the read stage and its
  // busy pointer have ended.
  std::string country;
  std::optional<CustomerRecord> record;
  std::vector<std::string> groups;
  {
    ui::BusyPointer busy;
    // Lets waiting window messages, such as repaints, be handled before the reads hold up the
    // thread.
    ui::DoEvents();
    try {
      prefetch_load_lookups();
      country = site_country();
      record = customer_card::read_customer(key);
      groups = customer_card::business_groups();
    } catch (const std::exception&) {
      // Nothing of the card was touched: it stays as it was.
      if (Marn_Generic::HandleError(true, false, "frmCustomer.VoqLoad()") ==
          Marn_Generic::kErrorRetry)
        return VoqLoad(key);
      return false;
    }
  }
  // No such customer: the group list is still refreshed, but the fields, the mode and the current
  // key stay as they were.
  if (!record) {
    rebuild_business_groups(groups);
    return false;
  }
  try {
    ui::BusyPointer busy;
    fill_from(*record, key, country);
    // Comes after the filling because the rebuild keeps the text then shown, which must be the new
    // customer's group.
    rebuild_business_groups(groups);
    return true;
  } catch (const std::exception&) {
    // A value a control refused, or a look-up that failed, stopped the filling half-way: the
    // card is emptied rather than left showing two customers under one key.
    const int answer = Marn_Generic::HandleError(true, false, "frmCustomer.VoqLoad()");
    // Emptying the card can itself throw. That is swallowed here so that the key and the mode are
    // still reset below.
    try {
      clear_bound_fields();
      Clear_Fields();
    } catch (const std::exception&) {
    }
    // The card shows no customer now, so it names none.
    current_key_.clear();
    SetFormMode(kModeNone);
    // The answer was taken before the clearing, but the retry waits until after it, so the new
    // attempt starts from an emptied card.
    if (answer == Marn_Generic::kErrorRetry) return VoqLoad(key);
    return false;
  }
}

// Runs inside the try of `VoqLoad`, which cleans up if anything here throws. The form is in
// loading mode and without masks while the controls change; the shown mode and the masks return
// only after the last field, the contracts and the vehicles.
void frmCustomer::fill_from(const CustomerRecord& row, const std::string& key,
                            const std::string& country) {
  SetFormMode(kModeLoading);
  Remove_Masks();
  current_key_ = key;
  Clear_History();

  const db::Value code = row["cust_code"];
  // The tag keeps the loaded value beside the editable text, here and for the description.
  // `clear_bound_fields` empties both.
  txtCodigo.SetText(code.text_or_empty());
  txtCodigo.SetTag(code.text_or_empty());
  txtDescricao.SetText(trimmed_text(row["cust_desc"]));
  txtDescricao.SetTag(trimmed_text(row["cust_desc"]));
  panData_Criacao.SetCaption(stamp(row["cust_regi_date"]));
  panData_Atualizacao.SetCaption(stamp(row["cust_upda_date"]));
  panUsuario_Atualizacao.SetCaption(row.user_name);

  for (const Binding& b : bindings(*this)) {
    const db::Value v = row[b.column];
    const std::string column = b.column;
    if (!b.control) {
      if (column == "cust_is___ente") {
        // Relies on `cboUF` having been filled by an earlier row of the table.
        fill_person_kind(trimmed_text(v));
      } else if (column == "cust_frete_padrao") {
        // The first entry is the fallback, and the save turns it into NULL. A stored "1" selects
        // the first entry in the list that begins with "1".
        cboFrete_Padrao.SetListIndex(cboFrete_Padrao.ListCount() ? 0 : -1);
        const std::string first = vb::Left(trimmed_text(v), 1);
        for (int i = 0; i < cboFrete_Padrao.ListCount(); ++i) {
          if (!first.empty() && vb::Left(cboFrete_Padrao.List(i), 1) == first) {
            cboFrete_Padrao.SetListIndex(i);
            break;
          }
        }
      } else if (column == "cust_carr_fkey") {
        const std::string carrier = trimmed_text(v);
        if (carrier.empty()) {
          perCarrier.SetCode("");
        } else {
          // The column holds a two-character company prefix and then the code: "01000123" gives
          // "000123". The save puts the session's company code back in front.
          perCarrier.SetCode(vb::Mid(carrier, 3));
          // Setting the code is followed by a lookup because the save goes by the carrier's
          // description: while that is blank, it writes NULL whatever the code.
          perCarrier.RaiseLookup(ui::kLookupCode);
        }
      } else if (column == "cust_fechamento_periodo") {
        // A blank or unknown period keeps the option for no period, so one option is always set.
        const std::string period = trimmed_text(v);
        ui::OptionButton* chosen = &optPeriodo_NaoPossui;
        for (const auto& p : kPeriods)
          if (period == p.code) chosen = &(this->*p.option);
        chosen->SetValue(true);
        weekday_option(*this, whole_of(row["cust_faturamento_dia_semana"])).SetValue(true);
      }
      continue;
    }
    switch (b.bind) {
      case Bind::Text:
      case Bind::TextTrim:
        // A missing day shows as "0", not as an empty box.
        if (column == "cust_faturamento_dia_inicio" || column == "cust_faturamento_dia_fim")
          static_cast<ui::TextBox*>(b.control)->SetText(std::to_string(whole_of(v)));
        else
          static_cast<ui::TextBox*>(b.control)->SetText(trimmed_text(v));
        break;
      case Bind::Masked:
      case Bind::Document:
        static_cast<ui::MaskedEdit*>(b.control)->SetText(trimmed_text(v));
        break;
      case Bind::NumberText:
        static_cast<ui::TextBox*>(b.control)->SetText(trimmed_text(v));
        break;
      case Bind::BoxNumber: {
        const std::string text = trimmed_text(v);
        // Val reads the leading number, so both "0" and text without one show as an empty box,
        // while "123" stays as stored.
        static_cast<ui::TextBox*>(b.control)->SetText(vb::Val(text) == 0 ? std::string() : text);
        break;
      }
      case Bind::Number:
        static_cast<ui::TextBox*>(b.control)->SetText(number_text(v));
        break;
      case Bind::State:
        select_state(*static_cast<ui::ComboBox*>(b.control), trimmed_text(v));
        break;
      case Bind::Keyed:
        select_keyed(*static_cast<ui::ComboBox*>(b.control), trimmed_text(v), b.key_width,
                     b.unmatched_empty);
        break;
      case Bind::ComboText:
        static_cast<ui::ComboBox*>(b.control)->SetText(trimmed_text(v));
        break;
      case Bind::Box:
        // A missing value is tested before the conversion and leaves the box unticked.
        static_cast<ui::CheckBox*>(b.control)->SetValue(
            !v.is_null() && !v.is_empty() && v.to_bool() ? 1 : 0);
        break;
      case Bind::Date:
        static_cast<ui::DatePicker*>(b.control)->SetValue(
            v.is_null() || v.is_empty() ? std::nullopt : std::optional<vb::DateTime>(v.to_date()));
        break;
    }
    // The stored country is what the card shows, whatever the state list's handler wrote.
    if (column == "cust_stat") txtPais.SetText(row["cust_coun"].text_or_empty());
  }

  Load_Contracts();
  Load_Vehicles();
  SetFormMode(kModeShown);
  Apply_Input_Masks(country);
}

// The option is selected quietly and its click handler then called by hand, so the handler runs
// only when the condition below holds. A kind other than "0" or "1" touches neither option.
void frmCustomer::fill_person_kind(const std::string& kind) {
  // The handler is skipped for the foreign state "EX" and wherever site "001" is not in Brazil.
  // The site is fixed here; it is not the session's.
  const bool run_handler = vb::Left(cboUF.Text(), 2) != "EX" && country_of_site("001") == "BRASIL";
  if (kind == "0") {
    select_quietly(optPessoa_Fisica);
    if (run_handler) optPessoa_Fisica_Click();
  } else if (kind == "1") {
    select_quietly(optPessoa_Juridica);
    if (run_handler) optPessoa_Juridica_Click();
  }
}

// Clearing the list can drop the text shown, so it is kept first and put back last. The blank
// entry on top lets the user choose no group, which is saved as NULL.
void frmCustomer::rebuild_business_groups(const std::vector<std::string>& groups) {
  const std::string shown = vb::Trim(cboGrupo_Empresarial.Text());
  cboGrupo_Empresarial.Clear();
  cboGrupo_Empresarial.AddItem("");
  for (const auto& g : groups) cboGrupo_Empresarial.AddItem(g);
  cboGrupo_Empresarial.SetText(shown);
}

// Goes by each control's kind, not by its bind, so a new row of a known kind is cleared without
// further code. Rows without a control are skipped; of these, the carrier and the freight list are
// cleared by name, and the option buttons are not touched here.
void frmCustomer::clear_bound_fields() {
  txtCodigo.SetText("");
  txtCodigo.SetTag("");
  txtDescricao.SetText("");
  txtDescricao.SetTag("");
  for (ui::Panel* p : {&panData_Criacao, &panData_Atualizacao, &panUsuario_Atualizacao})
    p->SetCaption("");
  perCarrier.ClearField();
  for (const Binding& b : bindings(*this)) {
    if (!b.control) continue;
    switch (b.control->kind()) {
      case ui::ControlKind::TextBox:
        static_cast<ui::TextBox*>(b.control)->SetText("");
        break;
      case ui::ControlKind::MaskedEdit:
        static_cast<ui::MaskedEdit*>(b.control)->SetText("");
        break;
      case ui::ControlKind::ComboBox: {
        auto* combo = static_cast<ui::ComboBox*>(b.control);
        // A drop-down list takes no free text, so it is emptied through its index; the other
        // styles are emptied through their text.
        if (combo->Style() == ui::vbComboDropdownList)
          combo->SetListIndex(-1);
        else
          combo->SetText("");
        break;
      }
      case ui::ControlKind::CheckBox:
        static_cast<ui::CheckBox*>(b.control)->SetValue(0);
        break;
      case ui::ControlKind::DatePicker:
        static_cast<ui::DatePicker*>(b.control)->SetValue(std::nullopt);
        break;
      default:
        break;
    }
  }
  cboFrete_Padrao.SetListIndex(-1);
}

// With the key cleared, the next `Save_Customer` sends an empty current key instead of that of the
// customer shown before.
void frmCustomer::VoqNew() {
  if (!loaded()) Load();
  SetFormMode(kModeNew);
  Clear_Fields();
  current_key_.clear();
}

// Mirrors `fill_from` through the same table and returns the values by column. The customer's code
// is not among them, as `Save_Customer` sends it apart, and the description is added by hand
// because it has no row in the table.
std::map<std::string, db::Value> frmCustomer::column_values() {
  std::map<std::string, db::Value> values;
  values["cust_desc"] = db::Value(txtDescricao.Text());
  for (const Binding& b : bindings(*this)) {
    const std::string column = b.column;
    if (!b.control) {
      if (column == "cust_is___ente") {
        // With neither option chosen the column is left out of the map altogether, which differs
        // from sending NULL.
        if (optPessoa_Fisica.Value()) values[column] = db::Value(0);
        if (optPessoa_Juridica.Value()) values[column] = db::Value(1);
      } else if (column == "cust_frete_padrao") {
        // No selection and the first entry both mean no freight rule. Otherwise only the entry's
        // first character is stored, the one the load looks for.
        values[column] = cboFrete_Padrao.ListIndex() <= 0
                             ? db::Value::null()
                             : db::Value(vb::Left(cboFrete_Padrao.Text(), 1));
      } else if (column == "cust_carr_fkey") {
        values[column] = vb::Trim(perCarrier.Description()).empty()
                             ? db::Value::null()
                             : db::Value(Session().CompanyCode + perCarrier.Code());
      } else if (column == "cust_fechamento_periodo") {
        db::Value period = db::Value::null();
        for (const auto& p : kPeriods)
          if ((this->*p.option).Value()) period = db::Value(std::string(p.code));
        values[column] = period;
        long day = 0;
        // The day stays 0 when none of the options from 2 to 7 is ticked, which is also how the
        // free option is stored.
        for (long d = 2; d <= 7; ++d)
          if (weekday_option(*this, d).Value()) day = d;
        values["cust_faturamento_dia_semana"] = db::Value(day);
      }
      continue;
    }
    switch (b.bind) {
      case Bind::Text:
        if (column == "cust_faturamento_dia_inicio" || column == "cust_faturamento_dia_fim") {
          // Val takes the leading number and gives 0 for an empty box, so the column gets a whole
          // number whatever was typed.
          values[column] =
              db::Value(static_cast<long>(vb::Val(static_cast<ui::TextBox*>(b.control)->Text())));
          break;
        }
        values[column] = db::Value(static_cast<ui::TextBox*>(b.control)->Text());
        break;
      case Bind::TextTrim:
        values[column] = db::Value(vb::Trim(static_cast<ui::TextBox*>(b.control)->Text()));
        break;
      case Bind::Masked:
        values[column] = db::Value(vb::Trim(static_cast<ui::MaskedEdit*>(b.control)->Text()));
        break;
      case Bind::Document: {
        auto* field = static_cast<ui::MaskedEdit*>(b.control);
        // The text without literals exists only under a mask, and may be empty even then; in both
        // cases the full text is used. Under a mask "123.456-7" is stored as "1234567", while
        // without one it is stored as typed.
        const std::string clip = field->Mask().empty() ? std::string() : field->ClipText();
        values[column] = db::Value(vb::Trim(clip.empty() ? field->Text() : clip));
        break;
      }
      case Bind::NumberText:
      case Bind::BoxNumber:
      case Bind::Number:
        // The three number kinds go on as trimmed text; no conversion is made here.
        values[column] = db::Value(vb::Trim(static_cast<ui::TextBox*>(b.control)->Text()));
        break;
      case Bind::State:
        values[column] =
            db::Value(vb::Trim(vb::Left(static_cast<ui::ComboBox*>(b.control)->Text(), 2)));
        break;
      case Bind::Keyed: {
        auto* combo = static_cast<ui::ComboBox*>(b.control);
        // Index 0 counts as no value only for lists flagged so in the table. An unselected list is
        // NULL for all of them.
        const bool none = combo->ListIndex() < 0 || (b.null_on_first && combo->ListIndex() == 0);
        values[column] =
            none ? db::Value::null() : db::Value(key_tail(ui::selected_key(*combo), b.key_width));
        break;
      }
      case Bind::ComboText:
        values[column] = text_or_null(vb::Trim(static_cast<ui::ComboBox*>(b.control)->Text()));
        break;
      case Bind::Box:
        // Only a full tick counts: the greyed state of a check box, 2, is written as 0.
        values[column] = db::Value(static_cast<ui::CheckBox*>(b.control)->Value() == 1 ? 1 : 0);
        break;
      case Bind::Date: {
        const auto date = static_cast<ui::DatePicker*>(b.control)->Value();
        values[column] = date ? db::Value(*date) : db::Value::null();
        break;
      }
    }
  }
  return values;
}

// Collects the card into a request, saves it and shows the stored result. A refused or failed save
// leaves the card as typed, so the user can correct it and save again.
bool frmCustomer::Save_Customer() {
  CustomerSaveRequest request;
  request.current_key = current_key_;
  request.automatic_code = !optCodigo_Manual.Value();
  request.typed_code = vb::Trim(txtCodigo.Text());
  request.values = column_values();
  CustomerSaveResult result;
  {
    // The block ends the busy pointer before any message box opens.
    ui::BusyPointer busy;
    result = save_customer(request);
  }
  switch (result.outcome) {
    case CustomerSaveOutcome::Saved:
      // The customer is read back under the key returned by the save, which may differ from the
      // one sent. The result is that of the reload, so false here can also mean that the customer
      // was saved but could not be shown.
      return VoqLoad(result.key);
    case CustomerSaveOutcome::CodeTaken:
      ui::MsgBox(kCustomerCodeTakenText, ui::vbCritical, kTitle);
      return false;
    case CustomerSaveOutcome::Failed:
      ui::MsgBox(result.error, ui::vbExclamation, kTitle);
      return false;
  }
  return false;
}

}  // namespace registers
