/*
 * Resolves a typed or searched code to a confected product, shows its composition per unit and
 * posts an entry for the quantity typed. The path runs from look_up through Carregar_Confeccao,
 * which keeps the product key and composition in two shared members, to show_composition, which
 * only displays them. A change of the code text empties both members, and cmdForw_Click refuses to
 * continue without a composition. The posting itself is left to the entry store; this form checks
 * the input, asks for confirmation and marks the inputs reported short.
 */
#include "production/screens/confection/frmProduct_Compose_In.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_store.h"
#include "production/confection/confection_text.h"
#include "production/screens/confection/compose_controls.h"
#include "production/screens/confection/entry_form_parts.h"
#include "security/rights/Cls_Security.h"

namespace production::confection {

namespace {

constexpr EntryWords kWords{"Confeccionado", "confecção",
                            "Entrada por Confecção efetuada com sucesso!", true};

constexpr const char* kForm = "frmProduct_Compose_In";

// A code other than C, L or N gives an empty text, so the orientation cell stays blank.
std::string orientation_word(const std::string& code) {
  if (code == "C") return "Comprimento";
  if (code == "L") return "Largura";
  if (code == "N") return "Nenhuma";
  return {};
}

}  // namespace

frmProduct_Compose_In::frmProduct_Compose_In() : ui::Form(kForm) {
  SetCaption("Entrada por Confecção");
  // The form gets the keys before the focused control, which is what lets Form_KeyDown handle
  // Enter, Escape and F3 for the text boxes.
  SetKeyPreview(true);
  lblAjuda.SetCaption(
      "Esta tela permite a entrada de produtos mediante confecção. Selecione um produto "
      "confeccionado previamente cadastrado, informe a quantidade, os tipos de movimento para "
      "entrada e saída e pressione \"Avançar\"");
  static constexpr const char* kHeaders[] = {"Produto",   "Orientação", "¢¢",       "Qtde Total",
                                             "prod_pkey", "prit_qty",   "prit_size"};
  static constexpr int kWidths[] = {4400, 1800, 1100, 1600, 0, 0, 0};
  static constexpr int kAlign[] = {ui::lvwColumnLeft,  ui::lvwColumnCenter, ui::lvwColumnRight,
                                   ui::lvwColumnRight, ui::lvwColumnLeft,   ui::lvwColumnLeft,
                                   ui::lvwColumnLeft};
  // The three arrays run in parallel, one entry per column. The last three columns have width 0:
  // they carry the product key, pieces and size with each row without showing them.
  for (int i = 0; i < 7; ++i) lvwItens.AddColumn(-1, "", kHeaders[i], kWidths[i], kAlign[i]);
  ui::Placement(fraTipos)
      .row()
      .field("Saída das Matérias-Primas", panSaida_Code)
      .field(panSaida_Desc)
      .done()
      .row()
      .field("Entrada do Produto Acabado", panEntrada_Code)
      .field(panEntrada_Desc)
      .done()
      .field("Número do Documento", txtDocu_Number);
  ui::Placement(fraBase)
      .row()
      .field("Produto Base", panProd_Code_Base)
      .field(panProd_Desc_Base)
      .done()
      .row()
      .field("Qtde", panQtde)
      .field(lblComprimento, panComprimento)
      .field(panNAComprimento)
      .field(lblLargura, panLargura)
      .field(panNALargura)
      .field("Qtde Total", panQtde_Total_Base);
  ui::Placement(*this)
      .wide(lblAjuda)
      .row()
      .field("Produto", txtProd_Code)
      .field(panProd_Desc)
      .done()
      .field("Quantidade", txtQtde)
      .wide(fraTipos)
      .wide(fraBase)
      .wide(lvwItens)
      .buttons({cmdForw, cmdBack});
  txtProd_Code.Change = [this] { txtProd_Code_Change(); };
  txtQtde.LostFocus = [this] { txtQtde_LostFocus(); };
  cmdForw.Click = [this] { cmdForw_Click(); };
  cmdBack.Click = [this] { Forms().unload<frmProduct_Compose_In>(); };
}

void frmProduct_Compose_In::Form_Load() {
  Voq_Proc::CenterForm(*this);
  panNAComprimento.SetVisible(false);
  panNALargura.SetVisible(false);
  // Without usable movement types an entry can't be posted, so the button goes off; no other
  // method here turns it on again.
  if (!show_entry_types(type_captions(), "STOCK_CONFEC_ENTR_MOVI_TYPE",
                        "STOCK_CONFEC_SAIDA_MOVI_TYPE", kWords))
    cmdForw.SetEnabled(false);
}

// The loaded composition belongs to one code only. Dropping it as soon as the text changes keeps
// cmdForw_Click from posting the previous product under a new code.
void frmProduct_Compose_In::txtProd_Code_Change() {
  composition_.reset();
  product_.clear();
  for (ui::Label* l : {&panProd_Desc, &panProd_Code_Base, &panProd_Desc_Base, &panQtde,
                       &panComprimento, &panLargura, &panQtde_Total_Base})
    l->SetCaption("");
  lvwItens.ClearItems();
  txtQtde.SetText("");
  txtDocu_Number.SetText("");
}

void frmProduct_Compose_In::look_up(bool search) {
  db::Connection& conn = Session().Connection();
  std::optional<std::string> key;
  if (search) {
    Cls_Search_Product s;
    s.SetFilterDefault(false, true, false, false, false, false, false);
    s.SetFilterEnabled(false, false, false, false, false, false, false);
    // A numeric text is not handed to the search: "120" opens it empty, while "abc" opens it with
    // "abc".
    s.InitialText = is_number(txtProd_Code.Text()) ? std::string() : txtProd_Code.Text();
    // A cancelled search or a blank key returns before anything is touched, so a composition
    // already on screen stays.
    if (!s.ShowSearch(false, false, true, true) || vb::Trim(s.ProductKey()).empty()) return;
    key = vb::Trim(s.ProductKey());
  } else {
    // A typed code goes through confected_product and may give no key; both paths then meet in the
    // same product look-up.
    key = confected_product(conn, txtProd_Code.Text());
  }
  const std::optional<ProductInfo> p = key ? product_by_key(conn, *key) : std::nullopt;
  if (!p) {
    txtProd_Code.SetText(vb::Trim(txtProd_Code.Text()));
    Voq_Proc::SafeSetFocus(&txtProd_Code);
    return;
  }
  // The code goes in first because its change handler clears the description, the composition and
  // the base captions; filled earlier, they would be wiped.
  txtProd_Code.SetText(p->code);
  panProd_Desc.SetCaption(p->description);
  Carregar_Confeccao(p->key);
  Marn_Generic::MoveFocus(*this, &txtProd_Code, 2, true);
}

void frmProduct_Compose_In::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyF3 && ActiveControl() == &txtProd_Code) {
    look_up(true);
  } else if (KeyCode == ui::vbKeyReturn) {
    if (ActiveControl() == &txtProd_Code)
      look_up(false);
    else
      Marn_Generic::MoveFocus(*this, ActiveControl(), 2, true);
  } else if (KeyCode == ui::vbKeyEscape) {
    Marn_Generic::MoveFocus(*this, ActiveControl(), 1, true);
  }
}

void frmProduct_Compose_In::Carregar_Confeccao(const std::string& product) {
  product_ = product;
  // The result may be empty. show_composition then just leaves an empty list, and cmdForw_Click
  // asks for a product.
  composition_ = entry_composition(Session().Connection(), product, false);
  show_composition();
}

void frmProduct_Compose_In::show_composition() {
  lvwItens.ClearItems();
  if (!composition_) return;
  const EntryComposition& c = *composition_;
  panProd_Code_Base.SetCaption(c.base_code);
  panProd_Desc_Base.SetCaption(c.base_description);
  panQtde.SetCaption(plain(c.base_qty));
  panComprimento.SetCaption(standard(c.length));
  panLargura.SetCaption(standard(c.width));
  // Length and width have a meaning only for a base measured in square metres, whatever the case
  // of the unit ("m2" or "M2"); for other units the N/A labels replace them.
  const bool area = vb::UCase(c.base_unit) == "M2";
  for (ui::Label* l : {&panComprimento, &panLargura}) l->SetVisible(area);
  for (ui::Label* l : {&panNAComprimento, &panNALargura}) l->SetVisible(!area);
  panQtde_Total_Base.SetCaption(standard(c.base_per_unit));
  for (const EntryInput& in : c.inputs) {
    ui::ListItem& row = lvwItens.AddItem(-1, "", in.description);
    row.SetSubItems(1, orientation_word(in.orientation));
    row.SetSubItems(2, in.centre.empty() ? "-----" : in.centre);
    row.SetSubItems(3, standard(in.per_unit));
    row.SetSubItems(4, in.product);
    row.SetSubItems(5, standard(in.pieces));
    row.SetSubItems(6, in.size > 0 ? standard(in.size) : "-----");
  }
}

// An empty box becomes 1 and a text that is not a number gets the focus back. Zero and negative
// numbers are merely reformatted here; cmdForw_Click turns them down.
void frmProduct_Compose_In::txtQtde_LostFocus() {
  if (vb::Trim(txtQtde.Text()).empty())
    txtQtde.SetText(standard(1));
  else if (!is_number(txtQtde.Text()))
    Voq_Proc::SafeSetFocus(&txtQtde);
  else
    txtQtde.SetText(standard(number_of(txtQtde.Text())));
}

void frmProduct_Compose_In::cmdForw_Click() {
  if (!composition_ || panProd_Desc_Base.Caption().empty())
    return warn("Selecione um produto confeccionado primeiro!", &txtProd_Code);
  // Nothing is made of no quantity: a quantity must be above zero.
  if (!is_number(txtQtde.Text()) || number_of(txtQtde.Text()) <= 0)
    return warn("É necessário especificar uma quantidade de entrada!", &txtQtde);
  // A refusal at this point leaves the screen as it is, with nothing posted.
  if (!entry_confirmed(type_captions(), kForm, kWords)) return;
  EntryRequest request = entry_request(type_captions(), product_, number_of(txtQtde.Text()),
                                       txtDocu_Number.Text(), kForm);
  const EntryResult r = post_entry_busy(*composition_, request);
  // Flags count from 0 and list rows from 1, so flag 2 marks row 3. This holds because
  // show_composition adds the rows in the order of the composition's inputs. Setting false as well
  // removes the bold left by an earlier attempt.
  for (std::size_t i = 0; i < r.short_inputs.size(); ++i)
    lvwItens.Item(static_cast<int>(i) + 1).SetBold(r.short_inputs[i]);
  // After a failed entry the code, quantity and marked rows remain for another try; only a success
  // clears the boxes.
  if (!report_entry(r.outcome, kWords)) return;
  txtProd_Code.SetText("");
  txtQtde.SetText("");
  txtDocu_Number.SetText("");
}

void show_confection_entry() {
  // Unloading first gives a fresh form even if an instance was left over, and unloading afterwards
  // discards its state.
  Forms().unload<frmProduct_Compose_In>();
  Forms().get<frmProduct_Compose_In>().ShowModal();
  Forms().unload<frmProduct_Compose_In>();
}

}  // namespace production::confection
