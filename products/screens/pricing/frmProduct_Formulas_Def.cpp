/*
 * Builds, tests and saves one price formula, with the list view as the working copy of its
 * parameters. VoqLoad and cmdAdd_Click both put rows there through add_row, and a double click
 * moves a row back into the text boxes for editing. The test writes its outcome into two panels,
 * and cmdSalvar_Click reads those captions to decide whether saving is allowed. Nothing reaches
 * the store before the save, which turns the list and fields into a FormulaRecord inside one
 * transaction.
 */
#include "products/screens/pricing/frmProduct_Formulas_Def.h"

#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/money/price_expression.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"

namespace products {

namespace {

// Doubles as a state: cmdTest_Click writes it into the result panel and cmdSalvar_Click compares
// the caption with it, so both must use this constant.
constexpr const char* kError = "!ERRO!";
constexpr const char* kTestTitle = "Teste de Fórmula";
constexpr const char* kNoType = "Definição do objetivo da fórmula não foi preenchido.";
constexpr const char* kNeedsCost =
    "Uma fórmula que se destina a formar Preço de Venda precisa obrigatoriamente se utilizar do "
    "Custo de Reposição, no entando o parâmetro @CUSTO_REPOSICAO não foi localizado na fórmula "
    "final.";
constexpr const char* kNeedsListPrice =
    "Uma fórmula que se destina a formar Custo de Reposição precisa obrigatoriamente se utilizar "
    "do Preço de Tabela, no entando o parâmetro @PRECO_TABELA não foi localizado na fórmula final.";

}  // namespace

frmProduct_Formulas_Def::frmProduct_Formulas_Def() : ui::Form("frmProduct_Formulas_Def") {
  SetCaption("Definição de Fórmulas para Formulação de Preço e Custo");
  txtFormula.SetMultiLine(true);
  lvwFormulas.SetView(ui::lvwReport);
  lvwFormulas.SetFullRowSelect(true);
  // The column order follows the sub-item enum: the first column is the row's own text, and the
  // next five are sub-items 1 to 5, kPlaceholder to kKey.
  lvwFormulas.AddColumn(-1, "nome", "Nome Literal", 2400);
  lvwFormulas.AddColumn(-1, "representativo", "Nome Representativo", 2000);
  lvwFormulas.AddColumn(-1, "formato", "Formato", 1200);
  lvwFormulas.AddColumn(-1, "auto", "Fórmula Auto Cálculo", 2000);
  lvwFormulas.AddColumn(-1, "formato_auto", "Formato", 1200);
  // Width 0 hides the column; it carries each parameter's stored key through the editing and back
  // to the save.
  lvwFormulas.AddColumn(-1, "prpr_pkey", "prpr_pkey", 0);

  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdTest.Click = [this] { cmdTest_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  lvwFormulas.DblClick = [this] { lvwFormulas_DblClick(); };
  lvwFormulas.ColumnClick = [this](ui::ColumnHeader& c) { lvwFormulas_ColumnClick(c); };
  txtNomeRepresentativo.LostFocus = [this] { txtNomeRepresentativo_LostFocus(); };
  txtFormula.Change = [this] { txtFormula_Change(); };

  ui::Placement form(*this);
  form.field("Nome da Fórmula", txtFormulaName).wide(fraObjetivo).wide(fraParametros);
  form.wide(fraFormula).buttons({cmdSalvar, cmdFechar});
  ui::Placement objetivo(fraObjetivo);
  objetivo.row().field(optCR).field(optPV).field(chkDefault);
  ui::Placement parametros(fraParametros);
  parametros.row()
      .field("Nome Literal do Parâmetro", txtNomeLiteral)
      .field("Nome Representativo do Parâmetro (Iniciar com @)", txtNomeRepresentativo)
      .field("Formato", txtFormato);
  parametros.buttons({cmdAdd, cmdRemove}).wide(lvwFormulas);
  ui::Placement final_formula(fraFormula);
  final_formula.wide(txtFormula);
  final_formula.row().field("Fórmula Resolvida", panFormula).field("Resultado", panResultado);
  final_formula.buttons({cmdTest}).wide(lblFixas).wide(lblCusto).wide(lblTabela);
}

void frmProduct_Formulas_Def::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmProduct_Formulas_Def::warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation, core::kAppTitle);
}

// Loaded and newly typed parameters get the same row layout here, which the test and the save rely
// on when they read the sub-items back.
void frmProduct_Formulas_Def::add_row(const FormulaParameter& p) {
  ui::ListItem& item = lvwFormulas.AddItem(-1, {}, p.name);
  item.SetSubItems(kPlaceholder, p.placeholder);
  item.SetSubItems(kFormat, p.format);
  item.SetSubItems(kAutoFormula, p.auto_formula);
  item.SetSubItems(kAutoFormat, p.auto_format);
  item.SetSubItems(kKey, p.key);
}

void frmProduct_Formulas_Def::VoqLoad(const std::string& key) {
  const std::optional<FormulaRecord> r = store_.load(key);
  if (!r) return;
  key_ = r->key;
  txtFormulaName.SetText(r->name);
  // Both options are cleared first, so a type other than "PV" or "CR" leaves none chosen, and the
  // test and the save then refuse until the user picks one.
  optCR.SetValue(false);
  optPV.SetValue(false);
  if (r->type == "PV") optPV.SetValue(true);
  if (r->type == "CR") optCR.SetValue(true);
  chkDefault.SetValue(r->is_default ? 1 : 0);
  txtFormula.SetText(r->formula);
  lvwFormulas.ClearItems();
  for (const FormulaParameter& p : r->parameters) add_row(p);
  // An opened formula must be tested again before it is saved.
  panFormula.SetCaption("");
  panResultado.SetCaption("");
}

// The duplicate check in cmdAdd_Click compares exact text and rows added there are stored in upper
// case, so "@margem" becomes "@MARGEM" before it is compared.
void frmProduct_Formulas_Def::txtNomeRepresentativo_LostFocus() {
  txtNomeRepresentativo.SetText(vb::UCase(txtNomeRepresentativo.Text()));
}

// An empty panFormula is the sign of an untested formula, and cmdSalvar_Click refuses while it is
// empty. The old result may stay visible without opening the way to a save.
void frmProduct_Formulas_Def::txtFormula_Change() { panFormula.SetCaption(""); }

// A click on a heading shows that column's width; it does not sort the rows.
void frmProduct_Formulas_Def::lvwFormulas_ColumnClick(ui::ColumnHeader& column) {
  ui::MsgBox(std::to_string(column.Width()), ui::vbOKOnly);
}

// The row is moved, not copied. If it stayed in the list, adding it again under the same name
// would be refused as a duplicate.
void frmProduct_Formulas_Def::lvwFormulas_DblClick() {
  ui::ListItem* item = lvwFormulas.SelectedItem();
  if (item == nullptr) return;
  txtNomeLiteral.SetText(item->Text());
  txtNomeRepresentativo.SetText(item->SubItems(kPlaceholder));
  txtFormato.SetText(item->SubItems(kFormat));
  // The stored key has no text box of its own, so it waits in the Tag until cmdAdd_Click puts it
  // back into the row.
  txtNomeLiteral.SetTag(item->SubItems(kKey));
  // Removed last, because the lines above still read from the item.
  lvwFormulas.RemoveItem(item->Index());
}

// Takes the parameter off the working list only; the stored formula does not change until the
// save.
void frmProduct_Formulas_Def::cmdRemove_Click() {
  if (ui::ListItem* item = lvwFormulas.SelectedItem()) lvwFormulas.RemoveItem(item->Index());
}

void frmProduct_Formulas_Def::cmdAdd_Click() {
  const std::string name = vb::Trim(txtNomeLiteral.Text());
  const std::string placeholder = vb::Trim(txtNomeRepresentativo.Text());
  const std::string format = vb::Trim(txtFormato.Text());
  // Looks through the rows, counted from 1, for an exact match. Sub-item 0 stands for the row's
  // own text, the literal name.
  const auto used = [&](const std::string& text, int sub_item) {
    for (int i = 1; i <= lvwFormulas.ItemCount(); ++i) {
      ui::ListItem& item = lvwFormulas.Item(i);
      if ((sub_item == 0 ? item.Text() : item.SubItems(sub_item)) == text) return true;
    }
    return false;
  };
  if (name.empty()) return warn("Nome Literal não preenchido.");
  if (used(name, 0)) return warn("Este Nome Literal já foi utilizado.");
  if (placeholder.empty()) return warn("Nome Representativo não preenchido.");
  // Tests the text as typed, not the trimmed copy, so " @X" is refused because its first character
  // is a space. "@X " passes here and is stopped by the search for spaces below.
  if (txtNomeRepresentativo.Text().rfind('@', 0) != 0) {
    return warn("O Nome Representativo do parâmetro deve iniciar com um símbolo de arroba - @.");
  }
  if (txtNomeRepresentativo.Text().find(' ') != std::string::npos) {
    return warn("O Nome Representativo do parâmetro não pode possuir espaços.");
  }
  if (used(placeholder, kPlaceholder)) return warn("Este Nome Representativo já foi utilizado.");
  if (format.empty()) return warn("Formato não preenchido.");
  // The Tag holds the key of a row taken out by a double click, so an edited parameter keeps its
  // identity.
  add_row({name, vb::UCase(placeholder), format, "", "", txtNomeLiteral.Tag()});
  txtNomeLiteral.SetText("");
  txtNomeRepresentativo.SetText("");
  txtFormato.SetText("");
  // Without this the next new parameter would be added under the key of the one just edited.
  txtNomeLiteral.SetTag("");
}

// The search is case-sensitive, so "@custo_reposicao" in the formula does not count. With neither
// option chosen it returns true, which is why both callers check the options first.
bool frmProduct_Formulas_Def::fixed_placeholder_present() {
  const std::string formula = vb::Trim(txtFormula.Text());
  if (optPV.Value() && formula.find("@CUSTO_REPOSICAO") == std::string::npos) {
    warn(kNeedsCost);
    return false;
  }
  if (optCR.Value() && formula.find("@PRECO_TABELA") == std::string::npos) {
    warn(kNeedsListPrice);
    return false;
  }
  return true;
}

// Asks until a number in the regional form is given.
double frmProduct_Formulas_Def::ask_number(const std::string& placeholder,
                                           const std::string& suggestion) {
  for (;;) {
    const std::string answer = ui::InputBox(
        "Entre com um valor para a fórmula " + placeholder + ":", kTestTitle, suggestion);
    // An empty answer asks again whatever parse_number makes of it, so the caller gets a number
    // the user really entered or accepted.
    if (const std::optional<double> v = vb::parse_number(vb::Trim(answer));
        v && !vb::Trim(answer).empty()) {
      return *v;
    }
  }
}

void frmProduct_Formulas_Def::cmdTest_Click() {
  const std::string formula = vb::Trim(txtFormula.Text());
  if (formula.empty()) return warn("A fórmula final não foi definida, impedindo que seja testada.");
  if (lvwFormulas.ItemCount() == 0) {
    return warn("Nenhum parâmetro foi adicionado à fórmula, inviabilizando o teste.");
  }
  if (!optCR.Value() && !optPV.Value()) return warn(kNoType);
  if (!fixed_placeholder_present()) return;

  Cls_Product product;
  core::PriceFormulaValues values;
  // The values grow in list order, so an automatic formula can draw only on parameters above it. A
  // formula in row 2 sees the answer to row 1, but neither row 3 nor the fixed placeholder, which
  // is asked last.
  for (int i = 1; i <= lvwFormulas.ItemCount(); ++i) {
    ui::ListItem& row = lvwFormulas.Item(i);
    double suggestion = 0;
    if (!vb::Trim(row.SubItems(kAutoFormula)).empty()) {
      std::string text = row.SubItems(kAutoFormula);
      try {
        suggestion = product.Resolver_Formula(values, text, row.SubItems(kAutoFormat));
      } catch (const vb::RuntimeError&) {
        // A failing automatic formula costs only the suggestion: the user is offered 0 and the
        // test goes on.
        suggestion = 0;
      }
    }
    const double value = ask_number(row.SubItems(kPlaceholder), vb::number_text(suggestion));
    values.push_back({row.SubItems(kPlaceholder), value});
  }
  // The same placeholder that fixed_placeholder_present demanded for the chosen type; it is not a
  // row of the list, so it is asked for separately.
  const std::string fixed = optPV.Value() ? "@CUSTO_REPOSICAO" : "@PRECO_TABELA";
  values.push_back({fixed, ask_number(fixed, "")});

  // Set before the evaluation, so a failed test also leaves this caption filled. The save can then
  // tell an untested formula (empty here) from a failed one (kError in the result).
  panFormula.SetCaption(core::substitute_price_formula(formula, values));
  std::string error;
  try {
    const vb::Currency result = core::evaluate_price_formula(formula, values);
    panResultado.SetCaption(vb::number_text(result));
    ui::MsgBox(
        "A fórmula passou no teste com sucesso! Tome cuidado com situações que envolvam divisão "
        "por zero e que não puderam ser identificadas por este teste.",
        ui::vbInformation, core::kAppTitle);
  } catch (const vb::RuntimeError& e) {
    panResultado.SetCaption(kError);
    ui::MsgBox("Teste mal sucedido, fórmula com problema. Erro retornado pelo servidor:\n\n" +
                   e.description(),
               ui::vbCritical, core::kAppTitle);
  }
}

void frmProduct_Formulas_Def::cmdSalvar_Click() {
  if (vb::Trim(txtFormulaName.Text()).empty()) return warn("Nome da fórmula não preenchido.");
  if (!optCR.Value() && !optPV.Value()) return warn(kNoType);
  if (lvwFormulas.ItemCount() == 0) return warn("Nenhum parâmetro foi adicionado à fórmula.");
  if (vb::Trim(txtFormula.Text()).empty()) return warn("A fórmula final não foi definida.");
  if (!fixed_placeholder_present()) return;
  // Checked before the result, because a formula changed after a failed test still shows kError;
  // the user is then told to test again instead of being told of the old error.
  if (panFormula.Caption().empty()) return warn("Teste a fórmula primeiro antes de salvá-la.");
  if (panResultado.Caption() == kError) {
    return warn("A fórmula não passou no teste e apresenta erros. Verifique-os antes de salvar.");
  }
  FormulaRecord record;
  // Empty unless a formula was loaded or saved in this editor.
  record.key = key_;
  record.name = txtFormulaName.Text();
  record.type = optCR.Value() ? "CR" : "PV";
  record.is_default = chkDefault.Value() == 1;
  record.formula = txtFormula.Text();
  for (int i = 1; i <= lvwFormulas.ItemCount(); ++i) {
    ui::ListItem& row = lvwFormulas.Item(i);
    record.parameters.push_back({row.Text(), row.SubItems(kPlaceholder), row.SubItems(kFormat),
                                 row.SubItems(kAutoFormula), row.SubItems(kAutoFormat),
                                 row.SubItems(kKey)});
  }
  // The whole formula or nothing; a failure is logged and told by the shared handler, and the
  // editor stays open.
  const bool saved = Marn_Generic::DoTransaction([&] { store_.save(record, Session().UserKey); },
                                                 Name() + ".cmdSalvar_Click()");
  if (!saved) return;
  // The transaction works on record by reference, so a key set during the save is picked up here
  // and returned by FormulaKey(). A failed save has already returned and leaves key_ as it was.
  key_ = record.key;
  ui::MsgBox("Fórmula salva com sucesso!", ui::vbInformation, core::kAppTitle);
  Unload();
}

void frmProduct_Formulas_Def::cmdFechar_Click() { Unload(); }

}  // namespace products
