/*
 * Edits one shipping list, new or existing, as a modal dialog. Loading the form reserves a list
 * number and shows it with today's date; VoqLoad then replaces these with a stored list when one
 * is being edited. Grid rows and lines_ run in parallel, and summaries_ holds the product, order
 * and unit totals built from them. Saving sends the header, the marked rows and the order and unit
 * summaries to the store together. An empty list_key_ means a new list, and reserved_ holds the
 * number to give back when the form unloads.
 */
#include "sales/screens/shipping_lists/frmPedidos_Romaneio_Detail.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace sales {
namespace {

// In this format minutes are nn, because mm stands for the month.
constexpr const char* kDateTime = "dd/mm/yyyy hh:nn:ss";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Used on a masked box to tell whether anything was typed, whatever separators or blanks its text
// contains.
bool has_digit(const std::string& text) {
  return text.find_first_of("0123456789") != std::string::npos;
}

}  // namespace

frmPedidos_Romaneio_Detail::frmPedidos_Romaneio_Detail() : ui::Form("frmPedidos_Romaneio_Detail") {
  SetCaption("Romaneio de Embarque");
  txtDestino.SetMaxLength(120);
  txtVeiculo.SetMaxLength(30);
  txtMotorista.SetMaxLength(60);
  txtRG.SetMaxLength(20);
  txtMemo.SetMaxLength(100);
  mskPlaca.SetPromptChar("_");
  mskCPF.SetPromptChar("_");
  SSTab1.SetTabCaption(0, "&Sintético");
  SSTab1.SetTabCaption(1, "&Analítico");
  struct Col {
    const char* text;
    int width, alignment;
  };
  const auto columns = [](ui::ListView& list, std::initializer_list<Col> cols) {
    list.SetView(ui::lvwReport);
    for (const Col& c : cols) list.AddColumn(-1, "", c.text, c.width, c.alignment);
  };
  // The last column has zero width: it carries the product key with the row without showing it.
  // The order list below does the same with its own key.
  columns(lvwPedidos, {{"Produto", 3600, ui::lvwColumnLeft},
                       {"Qtde", 1100, ui::lvwColumnRight},
                       {"Un", 600, ui::lvwColumnCenter},
                       {"Peso Líquido Total", 1600, ui::lvwColumnRight},
                       {"Peso Bruto Total", 1600, ui::lvwColumnRight},
                       {"prod_pkey", 0, ui::lvwColumnLeft}});
  columns(lvwPedidoSynt, {{"Pedido", 1400, ui::lvwColumnLeft},
                          {"Total Líquido", 1400, ui::lvwColumnRight},
                          {"Total Bruto", 1400, ui::lvwColumnRight},
                          {"vivi_pkey", 0, ui::lvwColumnLeft}});
  columns(lvwUnidade, {{"Unidade", 1200, ui::lvwColumnLeft}, {"Qtde", 1400, ui::lvwColumnRight}});

  ui::Placement form(*this);
  form.row()
      .field(fraNumero)
      .field("Emissão", panEmissao)
      .field("Ult. Alteração", panDataUltAlt)
      .field("Usuário", panUsuario)
      .done()
      .wide(fraEmbarque)
      .wide(SSTab1)
      .buttons({cmdSalvar, cmdSair});
  ui::Placement(fraNumero).field(panCodigo);
  ui::Placement(fraEmbarque)
      .field("Destino", txtDestino)
      .row()
      .field("Veículo", txtVeiculo)
      .field("Placa", mskPlaca)
      .done()
      .row()
      .field("Motorista", txtMotorista)
      .field("CPF", mskCPF)
      .field("RG", txtRG)
      .done()
      .field("Observações", txtMemo);
  ui::Placement(SSTab1, 0)
      .wide(fraPedidos)
      .wide(lvwPedidos)
      .row()
      .field(lvwPedidoSynt)
      .field(lvwUnidade)
      .done()
      .row()
      .field(lblPesos)
      .field("Líquido", panTotalLiquido)
      .field("Bruto", panTotalBruto);
  ui::Placement(fraPedidos)
      .row()
      .field("Pedido", txtPedido)
      .field(cmdAdd)
      .field(cboPedido)
      .field(cmdPedidoRemove)
      .field(cmdRefreshGridPedido);
  ui::Placement(SSTab1, 1).wide(Grid).field(TxtCell);

  txtPedido.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    cmdAdd_Click();
  };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdPedidoRemove.Click = [this] { cmdPedidoRemove_Click(); };
  cmdRefreshGridPedido.Click = [this] { cmdRefreshGridPedido_Click(); };
  Grid.Click = [this] { Grid_Click(); };
  Grid.DblClick = [this] { Grid_DblClick(); };
  // Enter in the grid does the same as a double click, and the key is consumed so the grid does
  // not handle it as well.
  Grid.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    Grid_DblClick();
  };
  TxtCell.KeyPress = [this](int& key) { TxtCell_KeyPress(key); };
  // TxtCell is a single edit box shared by the grid cells. It starts hidden and disappears again
  // whenever it loses the focus.
  TxtCell.LostFocus = [this] { TxtCell.SetVisible(false); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  TxtCell.SetVisible(false);
  panTotalLiquido.SetCaption(vb::Format(0.0, "#0.000"));
  panTotalBruto.SetCaption(vb::Format(0.0, "#0.000"));
}

// Prepares the form as a new list. This also happens before an existing list is opened, so a
// number is reserved in that case too and released on unload.
void frmPedidos_Romaneio_Detail::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ResetGrid();
  panCodigo.SetCaption(GetNewCode_Romaneio());
  const std::string today = vb::Format(vb::Variant(vb::Date()), "dd/mm/yyyy");
  panEmissao.SetCaption(today);
  panDataUltAlt.SetCaption(today);
  panUsuario.SetCaption(Session().UserLogin);
}

// Runs however the form is closed, after a save as well as after leaving without one. Clearing
// reserved_ keeps a second unload from releasing the same number again.
void frmPedidos_Romaneio_Detail::Form_Unload(int&) {
  if (!reserved_.empty()) shipping::release_list_number(reserved_);
  reserved_.clear();
}

// Remembers the number in reserved_ as well as returning it, so that Form_Unload knows what to
// release.
std::string frmPedidos_Romaneio_Detail::GetNewCode_Romaneio() {
  reserved_ = shipping::next_list_number();
  return reserved_;
}

// Setting list_key_ is what makes a later save change this list instead of adding one. If the
// header is not found, the header boxes keep their current contents, while the lines are still
// requested by key.
void frmPedidos_Romaneio_Detail::VoqLoad(const std::string& key) {
  ui::BusyPointer busy;
  list_key_ = key;
  if (const auto r = shipping::load_list(key)) {
    panCodigo.SetCaption(r->number);
    panEmissao.SetCaption(r->created ? vb::Format(vb::Variant(*r->created), kDateTime) : "");
    panDataUltAlt.SetCaption(r->changed ? vb::Format(vb::Variant(*r->changed), kDateTime) : "");
    panUsuario.SetCaption(r->user_login);
    txtDestino.SetText(r->destination);
    txtVeiculo.SetText(r->vehicle);
    txtMotorista.SetText(r->driver);
    txtRG.SetText(r->driver_rg);
    txtMemo.SetText(r->memo);
    mskPlaca.SetText(r->plate);
    mskCPF.SetText(r->driver_cpf);
  }
  ResetGrid();
  // The order of these steps matters: the grid is emptied, then filled, then summarised. The order
  // combo below is read from summaries_, so it has to come last.
  AddGridLines(shipping::list_lines(key));
  RefreshSummaries();
  cboPedido.Clear();
  for (const shipping::OrderWeights& o : summaries_.orders) cboPedido.AddItem(o.order_number);
  if (cboPedido.ListCount() > 0) cboPedido.SetListIndex(cboPedido.ListCount() - 1);
}

// Collects the header from the controls. The key stays empty for a new list, and the number comes
// from the caption, which cmdSalvar_Click updates if the number has to change.
shipping::ListRecord frmPedidos_Romaneio_Detail::record() const {
  shipping::ListRecord r;
  r.key = list_key_;
  r.number = panCodigo.Caption();
  r.destination = vb::Trim(txtDestino.Text());
  r.driver = vb::Trim(txtMotorista.Text());
  // The CPF is stored with its mask punctuation, but only if at least one digit was typed; an
  // untouched box gives an empty string.
  r.driver_cpf = has_digit(mskCPF.ClipText()) ? mskCPF.Text() : std::string();
  r.driver_rg = vb::Trim(txtRG.Text());
  r.vehicle = vb::Trim(txtVeiculo.Text());
  // An untouched plate box is stored empty, not as its prompt characters.
  r.plate = vb::Trim(mskPlaca.ClipText()).empty() ? std::string() : mskPlaca.Text();
  r.memo = vb::Trim(txtMemo.Text());
  return r;
}

// Checks that there are products and a destination before asking for confirmation, so the user is
// not asked about a list that would be refused. Each early return leaves the form open with its
// data intact.
void frmPedidos_Romaneio_Detail::cmdSalvar_Click() {
  if (summaries_.products.empty()) return warn("Nenhum produto foi relacionado para o romaneio!");
  if (vb::Trim(txtDestino.Text()).empty())
    return warn("Defina corretamente o destino do embarque.");
  // Must be read before the save, since list_key_ is assigned afterwards.
  const bool is_new = list_key_.empty();
  if (ui::MsgBox(is_new ? "Confirma a inclusão do romaneio?" : "Confirma a alteração do romaneio?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  std::vector<shipping::ShippedLine> shipped;
  // Row 0 is the heading, so grid row n belongs to lines_[n - 1]: row 3 reads lines_[2]. Anything
  // that adds, removes or sorts rows must keep both in step. Unmarked rows are left out of the
  // shipment.
  for (int row = 1; row < Grid.Rows(); ++row) {
    if (!marked(row)) continue;
    const shipping::PickLine& l = lines_[row - 1].pick;
    shipped.push_back({l.seli_pkey, l.prod_pkey, l.to_ship});
  }
  std::vector<shipping::OrderSummary> orders;
  for (const auto& o : summaries_.orders) orders.push_back({o.order_number, o.net, o.gross});
  std::vector<shipping::UnitSummary> units;
  for (const auto& u : summaries_.units) units.push_back({u.unit, u.quantity});
  shipping::ListRecord list = record();
  // Kept from before the loop, because the loop may overwrite list.number and the message below
  // compares the two.
  const std::string proposed = list.number;
  // A number saved meanwhile by another list (the same user's other dialog took over the
  // reservation) is replaced by the next free one; the user is told after the save.
  while (shipping::save_list(list, shipped, orders, units) == shipping::SaveResult::NumberTaken) {
    // Going through GetNewCode_Romaneio also moves the reservation to the new number, so unloading
    // releases that one.
    list.number = GetNewCode_Romaneio();
    panCodigo.SetCaption(list.number);
  }
  list_key_ = list.key;
  if (list.number != proposed) {
    ui::MsgBox("O número " + proposed +
                   " já foi usado por outro romaneio. Este romaneio foi "
                   "salvo com o número " +
                   list.number + ".",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  }
  // Closing the form also triggers Form_Unload, which ends the number's reservation now that the
  // list is stored.
  Unload();
}

// Leaves without saving or asking; the reserved number is released by the unload.
void frmPedidos_Romaneio_Detail::cmdSair_Click() { Unload(); }

}  // namespace sales
