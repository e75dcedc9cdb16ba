// What a new entry form does once when it loads, beside the lists of the document core: the
// channel and order-type lists with their register defaults, the state lists of the branch's
// country, the installation's switches on the dates and the installment plan, and the events
// of the start-up, reservation, key, plan, participant and carrier handlers.
#include <string>

#include "core/clock/marn_generic_server_date.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

namespace {

constexpr const char* kBrazilStates[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                         "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                         "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// A setting read as a number: "1" and "01" are 1; empty or not a number counts as 0.
double setting_number(const std::string& key) {
  const std::string v = vb::Trim(Marn_Generic::GetSetting(key));
  return vb::IsNumeric(v) ? vb::Val(v) : 0;
}

}  // namespace

void frmPedVenda::txtCodigo_Change() { panCodigo.SetCaption(txtCodigo.Text()); }

void frmPedVenda::fill_startup_lists() {
  cboCanal.Clear();
  cboCanal.AddItem("<SEM CANAL DEFINIDO>");
  cboCanal.SetListIndex(0);
  for (const oe::FlaggedEntry& e : oe::sales_channels()) {
    cboCanal.AddItem(e.text);
    if (e.is_default) cboCanal.SetListIndex(cboCanal.NewIndex());
  }
  cboTipoPedido.Clear();
  cboTipoPedido.AddItem("<SEM TIPO DEFINIDO>");
  cboTipoPedido.SetListIndex(0);
  for (const oe::FlaggedEntry& e : oe::order_positions()) {
    cboTipoPedido.AddItem(e.text + std::string(200, ' ') + e.key);
    if (e.is_default) cboTipoPedido.SetListIndex(cboTipoPedido.NewIndex());
  }
  // The state lists of the branch's country: Brazil's states, or the provinces abroad.
  // A branch with no country recorded is taken as Brazilian.
  const std::string country = oe::branch_country(site_code());
  const bool brazil = country.empty() || country == "BRASIL";
  const std::vector<std::string> provinces =
      brazil ? std::vector<std::string>(std::begin(kBrazilStates), std::end(kBrazilStates))
             : oe::foreign_provinces();
  for (ui::ComboBox* states : {&cboCarr_Placa_UF, &cboCarr_UF, &cboStat}) {
    states->Clear();
    for (const std::string& uf : provinces) states->AddItem(uf);
    states->AddItem("EX");
  }
  txtDeli_Zip.SetMaxLength(brazil ? 9 : 20);
}

void frmPedVenda::apply_startup_switches() {
  const std::string database = Session().DatabaseUpper();
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpEmissao.SetValue(today);
  if (Marn_Generic::GetSetting("VIVI_SEBU_BLOCK_EMISSAO") == "1") dtpEmissao.SetEnabled(false);
  dtpDeli_Date.SetValue(today);
  tabPedido_Orcamento.SetTab(0);
  optDET_Cond_Predefinida.SetValue(true);
  optDET_Cond_Predefinida_Click();
  if (setting_number("SELLER_NO_CUSTOM_TALL") == 1) {
    optDET_Cond_Predefinida.SetValue(true);
    optDET_Cond_Customizada.SetEnabled(false);
    txtDuplicatas_Dias.SetEnabled(false);
    dtpDuplicatas_Vencimento.SetEnabled(false);
    txtDuplicatas_Valor.SetEnabled(false);
  }
  if (vb::Left(database, 13) == "QUENDA_VARNEL") {
    cboDET_Condicao_Personalizada.AddItem(
        "Em até 10 pagamentos sem juros ou à vista com 10% de desconto, exceto para tecidos.");
    cboDET_Condicao_Personalizada.SetListIndex(cboDET_Condicao_Personalizada.NewIndex());
    optDET_Cond_Customizada.SetValue(true);
    optDET_Cond_Customizada_Click();
  }
  installation_condition_texts();
  panSaldoTotal.SetCaption("0");
  // The export state belongs to a saved order; loading shows it.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&lblSync, &panExpo_Date, &cmdSync})
    c->SetVisible(false);
}

void frmPedVenda::wire_startup_events() {
  txtCodigo.Change = [this] { txtCodigo_Change(); };
  tabPedido_Orcamento.TabClick = [this](int) { tabPedido_Orcamento_Click(); };
  cmdSync.Click = [this] { cmdSync_Click(); };
  wire_installment_events();
  wire_participant_events();
  wire_carrier_events();
}

}  // namespace sales
