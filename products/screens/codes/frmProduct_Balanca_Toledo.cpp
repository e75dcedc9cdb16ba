/*
 * Edits one product's Toledo scale parameters and the shared tare, nutrition and extra-information
 * records they link to. show_scale_parameters runs the form modally: Form_Load fills the lists,
 * VoqLoad then selects the stored values in them, and cmdSalvar_Click gathers the fields back into
 * a ScaleParameters. The three record dialogs share ScaleRegisterDialog, which checks, asks the
 * right, saves and hides, leaving the fields to the derived classes. add_record and detail_record
 * open such a dialog, read its success flag and refill the list. Fixed lists carry their stored
 * code at the start of the entry text, so texts and widths must change together.
 */
#include "products/screens/codes/frmProduct_Balanca_Toledo.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/codes/code_rights.h"

namespace products::codes {
namespace {

// The scale parameters belong to the product: changing them takes the card's edit right.
constexpr const char* kRightsForm = "frmProduct_New";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// The first entry whose leading `width` characters, trimmed, equal the code; -1 when none.
int entry_of(const ui::ComboBox& list, const std::string& code, int width) {
  for (int i = 0; i < list.ListCount(); ++i) {
    // Both sides are trimmed, so a width larger than the code does no harm: "0 - VENDA POR PESO"
    // cut at 2 gives "0 ", which matches a stored "0". The comparison covers the whole cut, so at
    // width 20 key "12" does not match entry "123".
    if (vb::Trim(ui::utf8::substr(list.List(i), 0, width)) == vb::Trim(code)) return i;
  }
  return -1;
}

// Counterpart of entry_of for saving: the code at the start of the chosen entry, or empty text
// with nothing chosen. The cut is not trimmed, so a one-digit code read at width 2 keeps its
// blank.
std::string lead(const ui::ComboBox& list, int width) {
  return list.ListIndex() < 0 ? std::string() : ui::utf8::substr(list.Text(), 0, width);
}

// For the lists that hold bare record keys. No selection becomes nullopt, which is how a product
// without that link is saved, rather than key 0.
std::optional<int> chosen_key(const ui::ComboBox& list) {
  if (list.ListIndex() < 0) return std::nullopt;
  return static_cast<int>(vb::Val(list.Text()));
}

// Clearing first lets Form_Load run again without doubling the entries.
void add_items(ui::ComboBox& list, std::initializer_list<const char*> items) {
  list.Clear();
  for (const char* i : items) list.AddItem(i);
}

}  // namespace

// The buttons are wired here, so a derived dialog lays them out but needs no click handlers of its
// own.
ScaleRegisterDialog::ScaleRegisterDialog(std::string name) : ui::Form(std::move(name)) {
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

// Needs the derived dialog's lists already filled, because load() selects entries in them. When
// load() finds no record, key_ stays empty and the dialog goes on as one for a new record.
void ScaleRegisterDialog::VoqLoad(const std::string& key) {
  const int id = static_cast<int>(vb::Val(key));
  if (!load(id)) return;
  key_ = id;
  panCodigo.SetCaption(std::to_string(id));
}

// The field check comes before the question of rights, and both come before the save. A refusal at
// either step returns with the dialog still open and success_ untouched.
void ScaleRegisterDialog::cmdSalvar_Click() {
  const std::string refused = refusal();
  if (!refused.empty()) {
    warn(refused);
    return;
  }
  // key_ is set by VoqLoad or by an earlier save, so its presence tells an edit from an insert.
  if (!codes::may(kRightsForm, key_ ? codes::Change::Edit : codes::Change::Insert)) return;
  key_ = save(key_);
  success_ = true;
  // Hidden, not unloaded: the caller still has to read Success() from this object once ShowModal
  // returns, and unloads it afterwards.
  Hide();
}

void ScaleRegisterDialog::cmdFechar_Click() {
  // Tells the caller to leave its list and selection as they were.
  success_ = false;
  Hide();
}

frmProduct_Balanca_Toledo_Tara::frmProduct_Balanca_Toledo_Tara()
    : ScaleRegisterDialog("frmProduct_Balanca_Toledo_Tara") {
  SetCaption("Balança Toledo - Tara");
  // The first character is the stored type: save() cuts it off with lead() and load() finds it
  // with entry_of(), both at width 1. A type of two digits would need both widths changed.
  add_items(cboTipo_Tara, {"0 - TARA FIXA", "1 - TARA VARIÁVEL"});
  txtTara.SetFormat("#0.000");
  txtDescricao.SetMaxLength(20);
  ui::Placement form(*this);
  form.field("Código:", panCodigo).field("Tipo de Tara:", cboTipo_Tara);
  form.field("Tara (Kg):", txtTara)
      .field("Descrição:", txtDescricao)
      .buttons({cmdSalvar, cmdFechar});
}

bool frmProduct_Balanca_Toledo_Tara::load(int key) {
  const std::optional<Tare> t = tare(key);
  if (!t) return false;
  txtTara.SetValue(t->weight);
  // A stored type that matches no entry gives -1, an empty selection, and refusal() then asks for
  // a type before the record can be saved.
  cboTipo_Tara.SetListIndex(entry_of(cboTipo_Tara, t->type, 1));
  txtDescricao.SetText(t->desc);
  return true;
}

std::string frmProduct_Balanca_Toledo_Tara::refusal() {
  if (cboTipo_Tara.ListIndex() < 0) return "O tipo de tara é obrigatório.";
  if (vb::Trim(txtDescricao.Text()).empty()) return "A descrição é obrigatória.";
  return {};
}

int frmProduct_Balanca_Toledo_Tara::save(std::optional<int> key) {
  // refusal() has already made sure a type is chosen, so lead() gives its digit here, such as "1"
  // for "1 - TARA VARIÁVEL".
  return save_tare(key, {txtTara.Value(), lead(cboTipo_Tara, 1), txtDescricao.Text()});
}

frmProduct_Balanca_Toledo_InfoNut::frmProduct_Balanca_Toledo_InfoNut()
    : ScaleRegisterDialog("frmProduct_Balanca_Toledo_InfoNut") {
  SetCaption("Balança Toledo - Informação Nutricional");
  add_items(cboUnidade_Porcao, {"0 - Gramas (g)", "1 - Mililitros (ml)", "2 - Unidades (un)"});
  // The number in front is a code and not the quantity: 1/2 is stored as 3. Renumbering the
  // entries would change the meaning of records already saved.
  add_items(cboMedida_Caseira_Decimal,
            {"0 - 0", "1 - 1/4", "2 - 1/3", "3 - 1/2", "4 - 2/3", "5 - 3/4"});
  add_items(cboMedida_Caseira, {"00 - Colher(es) de Sopa",
                                "01 - Colher(es) de Café",
                                "02 - Colher(es) de Chá",
                                "03 - Xícara(s)",
                                "04 - De Xícara(s)",
                                "05 - Unidade(s)",
                                "06 - Pacote(s)",
                                "07 - Fatia(s)",
                                "08 - Fatia(s) Fina(s)",
                                "09 - Pedaço(s)",
                                "10 - Folha(s)",
                                "11 - Pão(es)",
                                "12 - Biscoito(s)",
                                "13 - Bisnaguinha(s)",
                                "14 - Disco(s)",
                                "15 - Copo(s)",
                                "16 - Porção(ões)",
                                "17 - Tablete(s)",
                                "18 - Sache(s)",
                                "19 - Almôndega(s)",
                                "20 - Bife(s)",
                                "21 - Filé(s)",
                                "22 - Concha(s)",
                                "23 - Bala(s)",
                                "24 - Prato(s) Fundo (s)",
                                "25 - Pitada(s)",
                                "26 - Lata(s)"});
  // Starting on the first entry means a new record has a unit, a fraction and a measure without
  // the user choosing, which is why this dialog's refusal() has nothing to check.
  for (ui::ComboBox* c : {&cboUnidade_Porcao, &cboMedida_Caseira_Decimal, &cboMedida_Caseira})
    c->SetListIndex(0);
  txtQtde_Porcao.SetFormat("0");
  txtMedida_Caseira_Parte_Inteira.SetFormat("0");
  txtValor_Energetico.SetFormat("0");
  // The energy value got its whole-number format just above; the other seven take one decimal,
  // matching the decimals they are declared with.
  for (ui::NumericEdit* n : nutrients())
    if (n != &txtValor_Energetico) n->SetFormat("#0.0");
  ui::Placement form(*this);
  form.field("Código:", panCodigo);
  form.row().field("Porção:", txtQtde_Porcao).field(cboUnidade_Porcao);
  form.row()
      .field("Medida Caseira:", txtMedida_Caseira_Parte_Inteira)
      .field(cboMedida_Caseira_Decimal)
      .field(cboMedida_Caseira);
  form.row()
      .field("Valor Energético (kcal = kJ):", txtValor_Energetico)
      .field("Gorduras Saturadas ( g ):", txtGordura_Saturada);
  form.row()
      .field("Carboidratos ( g ):", txtCarboidratos)
      .field("Gorduras Trans ( g ):", txtGordura_Trans);
  form.row()
      .field("Proteínas ( g ):", txtProteinas)
      .field("Fibra Alimentar ( g ):", txtFibra_Alimentar);
  form.row().field("Gorduras Totais ( g ):", txtGordura_Totais).field("Sódio ( g ):", txtSodio);
  form.buttons({cmdSalvar, cmdFechar});
}

// Fixes which position of Nutrition::nutrients belongs to which field. load() and save() both
// index through it, so a changed order here would show stored amounts under the wrong labels.
std::array<ui::NumericEdit*, 8> frmProduct_Balanca_Toledo_InfoNut::nutrients() {
  return {&txtValor_Energetico, &txtCarboidratos,  &txtProteinas,       &txtGordura_Totais,
          &txtGordura_Saturada, &txtGordura_Trans, &txtFibra_Alimentar, &txtSodio};
}

bool frmProduct_Balanca_Toledo_InfoNut::load(int key) {
  const std::optional<Nutrition> n = nutrition(key);
  if (!n) return false;
  txtQtde_Porcao.SetValue(n->portion);
  txtMedida_Caseira_Parte_Inteira.SetValue(n->measure_whole);
  // Selects by number instead of by text, so "05 - Unidade(s)" is found for code 5 although it is
  // written with two digits. Entry 0 is selected first and remains when no entry carries the code.
  const auto choose = [](ui::ComboBox& list, int code) {
    list.SetListIndex(0);
    for (int i = 0; i < list.ListCount(); ++i)
      if (static_cast<int>(vb::Val(ui::utf8::substr(list.List(i), 0, 2))) == code) {
        list.SetListIndex(i);
        return;
      }
  };
  choose(cboUnidade_Porcao, n->portion_unit);
  choose(cboMedida_Caseira_Decimal, n->measure_fraction);
  choose(cboMedida_Caseira, n->measure);
  for (std::size_t i = 0; i < 8; ++i) nutrients()[i]->SetValue(n->nutrients[i]);
  return true;
}

int frmProduct_Balanca_Toledo_InfoNut::save(std::optional<int> key) {
  Nutrition n;
  n.portion = static_cast<int>(txtQtde_Porcao.Value());
  // Val ignores the blank left by the two-character cut: "1 - Mililitros (ml)" gives "1 " and then
  // 1. The same width serves the measure list, whose codes have two digits.
  n.portion_unit = static_cast<int>(vb::Val(lead(cboUnidade_Porcao, 2)));
  n.measure_whole = static_cast<int>(txtMedida_Caseira_Parte_Inteira.Value());
  n.measure_fraction = static_cast<int>(vb::Val(lead(cboMedida_Caseira_Decimal, 2)));
  n.measure = static_cast<int>(vb::Val(lead(cboMedida_Caseira, 2)));
  for (std::size_t i = 0; i < 8; ++i) n.nutrients[i] = nutrients()[i]->Value();
  return save_nutrition(key, n);
}

frmProduct_Balanca_Toledo_Extra_1::frmProduct_Balanca_Toledo_Extra_1()
    : ScaleRegisterDialog("frmProduct_Balanca_Toledo_Extra_1") {
  SetCaption("Balança Toledo - Informacoes Extra");
  txtObservacoes.SetMaxLength(100);
  txtObservacoes.SetMultiLine(true);
  txtDescricao.SetMaxLength(1120);
  txtDescricao.SetMultiLine(true);
  panLinhas.SetCaption("0");
  txtDescricao.Change = [this] {
    // Integer division of the trimmed length, counted in characters and not bytes, so accented
    // letters count once. 120 characters give 2, and the field's limit of 1120 gives 20.
    panLinhas.SetCaption(std::to_string(ui::utf8::length(vb::Trim(txtDescricao.Text())) / 56));
  };
  ui::Placement form(*this);
  form.row().field("Código:", panCodigo).field("Número de Linhas:", panLinhas);
  form.field("Observação:", txtObservacoes).wide(txtDescricao).buttons({cmdSalvar, cmdFechar});
}

bool frmProduct_Balanca_Toledo_Extra_1::load(int key) {
  const std::optional<ExtraInfo> e = extra_info(key);
  if (!e) return false;
  txtObservacoes.SetText(e->notes);
  txtDescricao.SetText(e->text);
  return true;
}

std::string frmProduct_Balanca_Toledo_Extra_1::refusal() {
  // The notes may stay empty; the extra text must hold more than blanks.
  return vb::Trim(txtDescricao.Text()).empty() ? "A informação extra é obrigatória." : "";
}

int frmProduct_Balanca_Toledo_Extra_1::save(std::optional<int> key) {
  return save_extra_info(key, {txtObservacoes.Text(), txtDescricao.Text()});
}

frmProduct_Balanca_Toledo::frmProduct_Balanca_Toledo() : ui::Form("frmProduct_Balanca_Toledo") {
  SetCaption("Parâmetros para Balança - Toledo");
  txtDias_Validade.SetFormat("0");
  txtDias_Validade.SetAllowNegative(false);
  txtDescritivo_1.SetMaxLength(25);
  txtDescritivo_2.SetMaxLength(25);
  txtDescritivo_3.SetMaxLength(35);
  txtDescritivo_4.SetMaxLength(35);
  // Stays hidden until VoqLoad finds stored parameters, so there is something to delete whenever
  // the button can be pressed.
  cmdExcluir.SetVisible(false);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  // The dialog type, the list and the ScaleRegister value must belong together: the dialog saves
  // the record, and the list is refilled from the keys of that register.
  cmdTara_Add.Click = [this] {
    add_record<frmProduct_Balanca_Toledo_Tara>(cboTara, ScaleRegister::Tare);
  };
  cmdInfo_Add.Click = [this] {
    add_record<frmProduct_Balanca_Toledo_InfoNut>(cboInfoNutricional, ScaleRegister::Nutrition);
  };
  cmdExtra_Add.Click = [this] {
    add_record<frmProduct_Balanca_Toledo_Extra_1>(cboInfoExtra_1, ScaleRegister::Extra);
  };
  cmdTara_Detalhe.Click = [this] {
    detail_record<frmProduct_Balanca_Toledo_Tara>(cboTara, ScaleRegister::Tare,
                                                  "Selecione uma tara primeiro.");
  };
  cmdInfo_Detalhe.Click = [this] {
    detail_record<frmProduct_Balanca_Toledo_InfoNut>(
        cboInfoNutricional, ScaleRegister::Nutrition,
        "Selecione uma informação nutricional primeiro.");
  };
  cmdExtra_Detalhe.Click = [this] {
    detail_record<frmProduct_Balanca_Toledo_Extra_1>(cboInfoExtra_1, ScaleRegister::Extra,
                                                     "Selecione uma informação extra primeiro.");
  };
  // Clearing the selection removes the link and not the shared record: chosen_key() then gives
  // nullopt at the next save.
  cmdTara_Limpar.Click = [this] { cboTara.SetListIndex(-1); };
  cmdInfo_Limpar.Click = [this] { cboInfoNutricional.SetListIndex(-1); };
  cmdExtra_Limpar.Click = [this] { cboInfoExtra_1.SetListIndex(-1); };
  ui::Placement form(*this);
  form.row()
      .field("Departamento:", cboDepartamento)
      .field("1ª Linha do Descritivo:", txtDescritivo_1);
  form.row()
      .field("Tipo de Venda:", cboTipo_Venda)
      .field("2ª Linha do Descritivo:", txtDescritivo_2);
  form.row()
      .field("Dias de Validade:", txtDias_Validade)
      .field("3ª Linha do Descritivo:", txtDescritivo_3);
  form.row().field(chkEmbalagem).field("4ª Linha do Descritivo:", txtDescritivo_4);
  form.field(chkValidade);
  form.row()
      .field("Tara Pré-Determinada:", cboTara)
      .field(cmdTara_Add)
      .field(cmdTara_Detalhe)
      .field(cmdTara_Limpar);
  form.row()
      .field("Informação Nutricional:", cboInfoNutricional)
      .field(cmdInfo_Add)
      .field(cmdInfo_Detalhe)
      .field(cmdInfo_Limpar);
  form.row()
      .field("Campo Extra 1:", cboInfoExtra_1)
      .field(cmdExtra_Add)
      .field(cmdExtra_Detalhe)
      .field(cmdExtra_Limpar);
  form.buttons({cmdExcluir, cmdSalvar, cmdFechar});
}

// Has to run before VoqLoad, which can select only entries that are already in the lists. The
// first department and sale type serve as the starting choice for a product with nothing stored.
void frmProduct_Balanca_Toledo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  add_items(cboDepartamento, {"01 - GERAL"});
  cboDepartamento.SetListIndex(0);
  add_items(cboTipo_Venda,
            {"0 - VENDA POR PESO", "1 - VENDA POR UNIDADE", "2 - EAN13 POR PESO",
             "3 - VENDA POR PESO GLACIADO", "4 - VENDA POR PESO DRENADO", "5 - EAN13 POR UNIDADE"});
  cboTipo_Venda.SetListIndex(0);
  fill(cboTara, ScaleRegister::Tare);
  fill(cboInfoNutricional, ScaleRegister::Nutrition);
  fill(cboInfoExtra_1, ScaleRegister::Extra);
}

// The entries are the bare keys, which is what chosen_key() and the width-20 searches rely on.
// Refilling loses the selection, so a caller that wants one has to set it again.
void frmProduct_Balanca_Toledo::fill(ui::ComboBox& list, ScaleRegister r) {
  list.Clear();
  for (int key : register_keys(r)) list.AddItem(std::to_string(key));
}

void frmProduct_Balanca_Toledo::VoqLoad(const std::string& product_key) {
  // Kept before the early return, because a product without parameters still needs its key when
  // the user saves the first ones.
  product_ = product_key;
  const std::optional<ScaleParameters> p = scale_parameters(product_key);
  if (!p) return;
  // From here on the form counts as an edit: cmdSalvar_Click asks the edit right instead of the
  // insert right, and cmdExcluir_Click has its key.
  existing_ = product_key;
  cmdExcluir.SetVisible(true);
  cboDepartamento.SetListIndex(entry_of(cboDepartamento, p->department, 2));
  cboTipo_Venda.SetListIndex(entry_of(cboTipo_Venda, p->sale_type, 2));
  txtDias_Validade.SetValue(p->shelf_days);
  chkEmbalagem.SetValue(p->print_packing ? 1 : 0);
  chkValidade.SetValue(p->print_validity ? 1 : 0);
  ui::TextBox* lines[] = {&txtDescritivo_1, &txtDescritivo_2, &txtDescritivo_3, &txtDescritivo_4};
  for (int i = 0; i < 4; ++i) lines[i]->SetText(p->lines[static_cast<std::size_t>(i)]);
  const auto choose = [](ui::ComboBox& list, const std::optional<int>& key) {
    // Width 20 is longer than any int written out, so whole keys are compared. No link, or a key
    // that is not in the list, leaves the list without a selection.
    list.SetListIndex(key ? entry_of(list, std::to_string(*key), 20) : -1);
  };
  choose(cboTara, p->tare);
  choose(cboInfoNutricional, p->nutrition);
  choose(cboInfoExtra_1, p->extra);
}

void frmProduct_Balanca_Toledo::cmdSalvar_Click() {
  if (vb::Trim(txtDescritivo_1.Text()).empty()) {
    warn("A primeira linha do descritivo é obrigatória.");
    return;
  }
  // existing_ decides just which right is asked; the save below goes to product_ in both cases.
  if (!codes::may(kRightsForm, existing_.empty() ? codes::Change::Insert : codes::Change::Edit))
    return;
  ScaleParameters p;
  p.department = lead(cboDepartamento, 2);
  p.sale_type = lead(cboTipo_Venda, 2);
  p.shelf_days = static_cast<int>(txtDias_Validade.Value());
  p.print_packing = chkEmbalagem.Value() == 1;
  p.print_validity = chkValidade.Value() == 1;
  p.lines = {txtDescritivo_1.Text(), txtDescritivo_2.Text(), txtDescritivo_3.Text(),
             txtDescritivo_4.Text()};
  // The links are stored as keys, so several products can point to the same record and a change
  // made through a detail dialog concerns them all.
  p.tare = chosen_key(cboTara);
  p.nutrition = chosen_key(cboInfoNutricional);
  p.extra = chosen_key(cboInfoExtra_1);
  save_scale_parameters(product_, p);
  ui::MsgBox("Dados salvos.", ui::vbInformation, core::kAppTitle);
  Unload();
}

void frmProduct_Balanca_Toledo::cmdExcluir_Click() {
  // Any answer other than yes leaves without a change, and the delete right is asked only after
  // the confirmation.
  if (ui::MsgBox("Confirma exclusão das informações de balança para este produto?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  if (!codes::may(kRightsForm, codes::Change::Delete)) return;
  delete_scale_parameters(existing_);
  Unload();
}

template <class Dialog>
void frmProduct_Balanca_Toledo::add_record(ui::ComboBox& list, ScaleRegister r) {
  // Dropping a leftover dialog first guarantees an empty key_, so saving inserts a record instead
  // of overwriting the one shown before.
  Forms().unload<Dialog>();
  Dialog& dialog = Forms().renew<Dialog>();
  dialog.Load();
  dialog.ShowModal();
  if (dialog.Success()) {
    fill(list, r);
    // Picks the new record by position, which counts on register_keys() listing the newest key
    // last. On cancel neither the refill nor this selection happens.
    list.SetListIndex(list.ListCount() - 1);
  }
  Forms().unload<Dialog>();
}

template <class Dialog>
void frmProduct_Balanca_Toledo::detail_record(ui::ComboBox& list, ScaleRegister r,
                                              const std::string& refusal) {
  if (list.ListIndex() < 0) {
    warn(refusal);
    return;
  }
  // Copied before the dialog opens, because fill() empties the list and the same record has to be
  // found again afterwards.
  const std::string key = list.Text();
  Forms().unload<Dialog>();
  Dialog& dialog = Forms().renew<Dialog>();
  dialog.Load();
  // Comes after Load so that the dialog is set up before the record goes into its fields, and
  // before ShowModal, which returns only when the dialog is closed.
  dialog.VoqLoad(key);
  dialog.ShowModal();
  if (dialog.Success()) {
    fill(list, r);
    list.SetListIndex(entry_of(list, key, 20));
  }
  Forms().unload<Dialog>();
}

void show_scale_parameters(const std::string& product_key) {
  // A fresh form starts with empty product_ and existing_; a reused one could carry the previous
  // product's state into a product that has no parameters.
  Forms().unload<frmProduct_Balanca_Toledo>();
  frmProduct_Balanca_Toledo& f = Forms().renew<frmProduct_Balanca_Toledo>();
  f.Load();
  f.VoqLoad(product_key);
  f.ShowModal();
  Forms().unload<frmProduct_Balanca_Toledo>();
}

}  // namespace products::codes
