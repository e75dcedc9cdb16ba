/*
 * Keeps the page's price in step with its choices: a change of branch, movement type, state, list
 * or buyer status ends in Atualizar_Preco, which clears inputs_, has Calcular_Preco fill it by
 * index and shows the result. The detail button repeats that step and passes the same array to the
 * formation dialog, so both work from the same numbers. Inicializar must run before a price
 * appears; a product given earlier through VoqLoadd is stored and priced at the end of
 * Inicializar. The flags initialised_ and loading_ hold back pricing while the combos are being
 * filled.
 */
#include "sales/screens/order_entry/pricing/uscKRT_Preco.h"

#include <memory>

#include "core/forms/brazilian_states.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/placement.h"
#include "platform/ui/tab_control.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/pricing/krt_inputs.h"
#include "sales/order_entry/pricing/krt_price_store.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/price_formation/gross_up.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_KRT_Novo.h"
#include "sales/screens/price_lists/price_list_run.h"

namespace sales {

// The controls are created in the host form and held here as references, so the page must not be
// used after the host is gone.
uscKRT_Preco::uscKRT_Preco(ui::Form& host, ui::TabControl& tabs, int page)
    : panProduto(host.add_control<ui::Panel>("panProduto_KRT")),
      fraFilial(host.add_control<ui::Frame>("fraFilial_KRT", "Filial")),
      cboFilial(host.add_control<ui::ComboBox>("cboFilial_KRT")),
      fraTipoMovimento(host.add_control<ui::Frame>("fraTipoMovimento_KRT", "Tipo de Movimento")),
      cboTipoMovimento(host.add_control<ui::ComboBox>("cboTipoMovimento_KRT")),
      fraUF(host.add_control<ui::Frame>("fraUF_KRT", "UF")),
      cboUF(host.add_control<ui::ComboBox>("cboUF_KRT")),
      fraPreco(host.add_control<ui::Frame>("fraPreco_KRT", "Lista de Preço")),
      cboPreco(host.add_control<ui::ComboBox>("cboPreco_KRT")),
      fraCliente(host.add_control<ui::Frame>("fraCliente_KRT", "Cliente")),
      optContribuinte(host.add_control<ui::OptionButton>("optContribuinte", "Contribuinte")),
      RadioButton1(host.add_control<ui::OptionButton>("RadioButton1", "NÃO Contribuinte")),
      fraProd_Price(host.add_control<ui::Frame>("fraProd_Price_KRT", "Preço")),
      panProd_Price(host.add_control<ui::Panel>("panProd_Price_KRT")),
      cmdCalcular(host.add_control<ui::CommandButton>("cmdCalcular_KRT", "Detalhar Preço")) {
  ui::Placement(fraFilial).field(cboFilial);
  ui::Placement(fraTipoMovimento).field(cboTipoMovimento);
  ui::Placement(fraUF).field(cboUF);
  ui::Placement(fraPreco).field(cboPreco);
  ui::Placement(fraCliente).row().field(optContribuinte).field(RadioButton1);
  ui::Placement(fraProd_Price).field(panProd_Price);
  ui::Placement(tabs, page)
      .field(panProduto)
      .row()
      .field(fraFilial)
      .field(fraTipoMovimento)
      .done()
      .row()
      .field(fraUF)
      .field(fraPreco)
      .done()
      .row()
      .field(fraCliente)
      .field(fraProd_Price)
      .done()
      .buttons({cmdCalcular});
  panProd_Price.SetAlignment(ui::vbRightJustify);
  // Selected before the Click handlers are attached and before initialised_ is set, so this
  // default cannot start a calculation.
  optContribuinte.SetValue(true);
  cboFilial.Click = [this] { cboFilial_Click(); };
  // These choices feed the price without changing what the other combos offer, so they share one
  // handler. The branch has its own because it also refills the movement types and price lists.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cboPreco, &cboTipoMovimento, &cboUF,
                                                            &optContribuinte, &RadioButton1})
    c->Click = [this] { Atualizar_Preco(); };
  cmdCalcular.Click = [this] { cmdCalcular_Click(); };
}

std::string uscKRT_Preco::branch() const { return mod_Shared::BranchCodeOf(cboFilial); }
std::string uscKRT_Preco::state() const { return vb::Left(cboUF.Text(), 2); }
// Company code followed by the first four characters of the chosen entry, so the entries have to
// begin with their four-character code.
std::string uscKRT_Preco::movement_key() const {
  return Session().CompanyCode + vb::Left(cboTipoMovimento.Text(), 4);
}
int uscKRT_Preco::list_number() const {
  const std::string text = cboPreco.Text();
  const size_t dash = text.find('-');
  // The contract entry has no number: it prices as list 0.
  if (dash == std::string::npos) return 0;
  // "12 - Varejo" is cut at the first dash to "12 ", trimmed and read as 12.
  return static_cast<int>(vb::Val(vb::Trim(text.substr(0, dash))));
}

// The branch is an argument of the fill, so the lists have to be filled again whenever it changes.
// The keys are set afterwards because they are made from the entries just added.
void uscKRT_Preco::fill_price_lists() {
  mod_Shared::FillPriceListCombo(cboPreco, true, true, false, branch());
  price_lists::move_list_numbers_to_keys(cboPreco);
}

// The branch combo comes first because fill_price_lists reads it. initialised_ is set only once
// the combos are ready, so a Click raised while filling cannot price half-made choices.
void uscKRT_Preco::Inicializar() {
  mod_Shared::FillBranchCombo(cboFilial);
  cboUF.Clear();
  for (const std::string& entry : core::BrazilianStateEntries(core::Abroad::Offered))
    cboUF.AddItem(entry);
  for (int i = 0; i < cboUF.ListCount(); ++i)
    if (vb::Left(cboUF.List(i), 2) == "SP") cboUF.SetListIndex(i);
  fill_price_lists();
  initialised_ = true;
  Atualizar_Preco();
}

// loading_ holds back Atualizar_Preco while the dependent combos are rebuilt, giving one
// calculation at the end instead of one for each selection. With no branch code the combos keep
// their entries and the price is still recomputed.
void uscKRT_Preco::cboFilial_Click() {
  loading_ = true;
  if (!branch().empty()) {
    cboTipoMovimento.Clear();
    for (const std::string& type : krt::branch_movement_types(
             branch(), Marn_Generic::GetSetting("SELLER_SHOW_ALL_MOTY") == "1"))
      cboTipoMovimento.AddItem(type);
    if (cboTipoMovimento.ListCount() > 0) cboTipoMovimento.SetListIndex(0);
    fill_price_lists();
  }
  loading_ = false;
  Atualizar_Preco();
}

void uscKRT_Preco::VoqLoadd(const std::string& product_key) {
  product_key_ = product_key;
  const krt::PageProduct p = krt::page_product(product_key);
  product_code_ = p.code;
  product_description_ = p.description;
  panProduto.SetCaption(p.code + " - " + p.description);
  Atualizar_Preco();
}

// inputs_ is zeroed first because Calcular_Preco returns early without a product; otherwise the
// detail dialog would receive the previous product's figures.
void uscKRT_Preco::Atualizar_Preco() {
  if (!initialised_ || loading_) return;
  inputs_ = {};
  panProd_Price.SetCaption(
      vb::Format(vb::Variant(Calcular_Preco(list_number(), product_key_)), "CURRENCY"));
}

double uscKRT_Preco::Calcular_Preco(int list, const std::string& product_key) {
  if (product_key.empty()) return 0;
  // inputs_ has 17 places, so index 16 is the last one the helpers may write. Margin, cost and
  // default rates are read first; the branch's ICMS and the DIFAL rate are then set over whatever
  // those reads left at 9 and 16.
  double* v = inputs_.data();
  v[1] = Cls_Formar_Preco_KRT_Item::Pegar_Percentual_Margem(list);
  krt::read_quoted_cost(product_key, v);
  krt::read_default_rates(v);
  v[9] = krt::default_icms(branch());
  const bool contributor = optContribuinte.Value();
  v[16] = krt::difal_rate(branch(), order_entry::site_state(branch()), product_key, movement_key(),
                          state(), !contributor);
  Cls_Formar_Preco_KRT formation = krt::one_unit(v);
  // A refused formation shows its reason and prices as 0, while inputs_ stays filled for the
  // detail dialog.
  if (!formation.Calcular()) {
    price_formation::refuse_price(formation.refusal());
    return 0;
  }
  return Voq_Proc::RoundValue(contributor ? formation.Saida_Valor_Unitario_Sem_DIFAL()
                                          : formation.Saida_Valor_Unitario_Com_DIFAL(),
                              2);
}

void uscKRT_Preco::cmdCalcular_Click() {
  // Recomputing here makes inputs_ match the choices on screen before the item and the rates are
  // copied from it.
  Atualizar_Preco();
  auto dialog = std::make_unique<frmFormar_Preco_Venda_KRT_Novo>();
  dialog->Load();
  Cls_Formar_Preco_KRT_Item item;
  item.Codigo = product_code_;
  item.Descricao = product_description_;
  item.Margem_Liquida_Perc = inputs_[1];
  item.IPI_Perc_Compra = inputs_[3];
  item.ST_Perc_Compra = inputs_[4];
  item.Lista_Preco = list_number();
  item.Preco_Tabela = inputs_[2];
  item.Quantidade = 1;
  item.UN = "UN";
  dialog->Adicionar(item);
  dialog->Entrada_Aliquotas(inputs_.data());
  const std::string site_state = order_entry::site_state(branch());
  // Passing the buyer's state as both origin and destination yields the internal rate; the next
  // call uses the branch's state as origin. For a branch in SP and a buyer in RJ the pairs are
  // RJ/RJ and SP/RJ.
  dialog->Entrada_Aliquota_ICMS_Interna(
      mod_Fiscal::Get_Aliquota_Interestadual(state(), state(), ""));
  dialog->Entrada_Aliquota_ICMS_Interestadual(
      mod_Fiscal::Get_Aliquota_Interestadual(site_state, state(), ""));
  // The dialog only explains the price here: OK is hidden and nothing is read back after it
  // closes.
  dialog->cmdOK.SetVisible(false);
  dialog->ShowModal();
  dialog->Unload();
}

void install_krt_price_page() {
  // The search receives a factory, so each call builds a page with its own inputs and flags and
  // hands its ownership to the caller.
  forms::search::install_product_price_page([](ui::Form& host, ui::TabControl& tabs, int page) {
    return std::make_unique<uscKRT_Preco>(host, tabs, page);
  });
}

}  // namespace sales
