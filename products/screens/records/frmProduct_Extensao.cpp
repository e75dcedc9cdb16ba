/*
 * Edits the custom fields of a product: equal sets of text, number and date fields, each kind on
 * its own tab page. The constructor creates all the controls at run time and keeps pointers to
 * them in parallel vectors, where index i means the same field number in all of them. VoqLoad
 * reads the field names, the product and its values together, enables the named fields and keeps
 * the values read in read_. Saving collects all fields again and passes them to the store along
 * with read_, then closes the form.
 */
#include "products/screens/records/frmProduct_Extensao.h"

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/store/product_mass_change_store.h"

namespace products {

namespace {

// Used both for the form and for inputs that are not in use, so those blend into the background.
constexpr ui::Color kLightBlue = ui::RGB(191, 219, 255);
constexpr const char* kUndefined = "<Dicionário Não Definido>";

// Turns a zero-based index into a two-digit, one-based ending: 0 gives "_01", 8 gives "_09" and 9
// gives "_10".
std::string suffix(int i) { return (i < 9 ? "_0" : "_") + std::to_string(i + 1); }

}  // namespace

frmProduct_Extensao::frmProduct_Extensao() : ui::Form("frmProduct_Extensao") {
  SetCaption("Produtos e Serviços - Dicionário Customizado");
  SetBackColor(kLightBlue);
  tabDicionario.SetTabCaption(0, "Campos Literais");
  tabDicionario.SetTabCaption(1, "Campos Numéricos");
  tabDicionario.SetTabCaption(2, "Campos Data e Hora");
  for (int i = 0; i < extension::kFields; ++i) {
    lblTexto.push_back(&add_control<ui::Label>("lblTexto" + suffix(i), kUndefined));
    txtTexto.push_back(&add_control<ui::TextBox>("txtTexto" + suffix(i)));
    lblNumero.push_back(&add_control<ui::Label>("lblNumero" + suffix(i), kUndefined));
    txtNumero.push_back(&add_control<ui::NumericEdit>("txtNumero" + suffix(i), 4));
    // Indexing with i works because exactly one control of each kind is pushed per pass.
    txtNumero[i]->SetFormat("#,###,###,##0.0000");
    lblData.push_back(&add_control<ui::Label>("lblData" + suffix(i), kUndefined));
    dtpData.push_back(&add_control<ui::DatePicker>("dtpData" + suffix(i)));
    // The check box lets a date be absent; an unset date is handled as an empty optional
    // throughout the form.
    dtpData[i]->SetCheckBox(true);
  }
  // Two columns of eight fields on each page: 01 to 08 on the left, 09 to 16 on the right.
  for (int page = 0; page < 3; ++page) {
    ui::Placement p(tabDicionario, page);
    // The layout reaches up to index i + 8 = 15, so it relies on extension::kFields being at least
    // 16.
    for (int i = 0; i < 8; ++i) {
      auto& labels = page == 0 ? lblTexto : page == 1 ? lblNumero : lblData;
      // The three input types differ, so each branch is cast to their common base; without that
      // the conditional expression would have no single type.
      ui::Control& left = page == 0   ? static_cast<ui::Control&>(*txtTexto[i])
                          : page == 1 ? static_cast<ui::Control&>(*txtNumero[i])
                                      : static_cast<ui::Control&>(*dtpData[i]);
      ui::Control& right = page == 0   ? static_cast<ui::Control&>(*txtTexto[i + 8])
                           : page == 1 ? static_cast<ui::Control&>(*txtNumero[i + 8])
                                       : static_cast<ui::Control&>(*dtpData[i + 8]);
      p.row().field(*labels[i], left).field(*labels[i + 8], right);
    }
  }
  ui::Placement(*this)
      .row()
      .field("Código", panCodigo)
      .field("Descrição", panDescricao)
      .done()
      .wide(tabDicionario)
      .buttons({cmdSalvar, cmdSair});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmProduct_Extensao::Form_Load() {
  saved_ = false;
  // With no names given, every field starts disabled with the placeholder, until VoqLoad brings
  // the real dictionary.
  Carregar_Dicionario({});
}

// A field is in use when the installation's dictionary names its column; its label is the
// name (bold), or the placeholder in regular weight when the name is blank.
void frmProduct_Extensao::Carregar_Dicionario(const std::map<std::string, std::string>& names) {
  auto set_up = [&](ui::Label& label, ui::Control& input, const std::string& column, bool colour) {
    // Being in the dictionary and having a name are separate questions: a column listed with a
    // blank name is enabled but still shows the placeholder.
    const auto found = names.find(column);
    const bool used = found != names.end();
    input.SetEnabled(used);
    // Date fields pass false here, so they are enabled or disabled without a change of background.
    if (colour) input.SetBackColor(used ? ui::kDefaultColor : kLightBlue);
    const std::string name = used ? found->second : std::string();
    label.SetCaption(name.empty() ? kUndefined : name);
    label.SetFontBold(!name.empty());
  };
  for (int i = 0; i < extension::kFields; ++i) {
    set_up(*lblTexto[i], *txtTexto[i], extension::text_column(i), true);
    set_up(*lblNumero[i], *txtNumero[i], extension::number_column(i), true);
    set_up(*lblData[i], *dtpData[i], extension::date_column(i), false);
    // Clears the dates on every dictionary load, so a product without stored values starts with
    // none.
    dtpData[i]->SetValue(std::nullopt);
  }
}

void frmProduct_Extensao::VoqLoad(const std::string& product_key) {
  product_ = product_key;
  // The dictionary, the product and its row in one statement.
  extension::Opened opened = extension::open(Session().Connection(), product_);
  // Must come before the values are filled in, because setting up the dictionary resets the dates.
  Carregar_Dicionario(opened.names);
  const std::optional<extension::ProductHeader>& header = opened.header;
  panCodigo.SetCaption(header ? header->code : "");
  panDescricao.SetCaption(header ? header->description : "");
  // Keeps the values as they were read, for cmdSalvar_Click to pass to the store. It is empty when
  // the product has no stored values yet, and then there is nothing to fill in.
  read_ = std::move(opened.values);
  if (!read_) return;
  for (int i = 0; i < extension::kFields; ++i) {
    txtTexto[i]->SetText(read_->texts[i]);
    txtNumero[i]->SetValue(read_->numbers[i].to_double());
    dtpData[i]->SetValue(read_->dates[i]);
  }
}

// Collects every field, disabled ones included, so what was loaded into a column without a name is
// carried along and not dropped. Texts are trimmed, and a number out of range throws, which
// cmdSalvar_Click catches.
extension::Values frmProduct_Extensao::values() const {
  extension::Values v;
  for (int i = 0; i < extension::kFields; ++i) {
    v.texts[i] = vb::Trim(txtTexto[i]->Text());
    v.numbers[i] = vb::Currency::from_double(txtNumero[i]->Value());
    v.dates[i] = dtpData[i]->Value();
  }
  return v;
}

void frmProduct_Extensao::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma gravação?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  extension::Values v;
  try {
    v = values();
  } catch (const std::exception&) {
    ui::MsgBox("Um dos números informados está fora do limite permitido. Nada foi gravado.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Stands outside the try block: if the store throws, the lines below are skipped, so saved_
  // stays false and the form is not closed from here.
  extension::save(Session().Connection(), product_, v, read_);
  saved_ = true;
  Unload();
}

}  // namespace products
