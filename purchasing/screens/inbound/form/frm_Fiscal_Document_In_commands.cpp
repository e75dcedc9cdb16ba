// The later commands of the form: each hands the form's document to its function in
// commands/inbound_commands.h with a host that asks through the form's message boxes and
// shows the document again when the command changed it.
#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item_Grade.h"
#include "purchasing/screens/inbound/xml_import/xml_import_dialog.h"

namespace purchasing::inbound {
namespace {

// Connects the form's buttons and check boxes to the inbound commands. Each handler goes through
// run, which takes the form's document into a local copy, wraps form and copy in a FormHost and
// calls the command. The command works on that copy and reaches the user and the screen only
// through the host: questions, prompts, the grade split, the XML import and the redrawing of the
// form. Changes to the copy show on the form only when the command calls one of the host's
// document_ methods.
class FormHost : public InboundCommandHost {
 public:
  // Both references are kept, not copied, so the form and the document must outlive the host.
  FormHost(frm_Fiscal_Document_In& form, InboundDocument& doc) : form_(form), doc_(doc) {}

  int message(const std::string& text, int buttons) override {
    return ui::MsgBox(text, buttons, core::kAppTitle);
  }
  std::string input(const std::string& prompt, const std::string& title) override {
    return ui::InputBox(prompt, title);
  }
  // A save that kept the document on the form gave it its key: the form takes that key and
  // shows the saved document, so the next save updates it instead of inserting another one.
  void document_changed() override {
    // A key that is empty or already the form's own means only the contents changed, and redrawing
    // the items is enough.
    if (!doc_.key.empty() && doc_.key != form_.CurrentKey())
      form_.adopt_saved_document(doc_.key);
    else
      form_.show_items(doc_);
  }
  void document_filled() override { form_.show_imported_header(doc_); }
  // Clears the form's key. The form's handlers treat an empty key as a document not yet saved, so
  // what is entered next does not count as part of the saved one.
  void document_saved(const std::string& /*document_key*/) override { form_.SetCurrentKey(""); }
  std::optional<std::vector<std::pair<std::string, double>>> split_grade(
      const std::string& parent_pkey, double quantity) override {
    return split_over_grade(parent_pkey, quantity);
  }
  std::optional<xml_import::XmlImportResult> import_xml(
      const xml_import::XmlImportRequest& request) override {
    return xml_import::run_xml_import(request);
  }

 private:
  frm_Fiscal_Document_In& form_;
  InboundDocument& doc_;
};

// The document is declared before the host that refers to it, so it is destroyed after it. The
// command is called before run returns, which is why a handler may capture its own locals by
// reference.
template <class Command>
void run(frm_Fiscal_Document_In& form, Command command) {
  InboundDocument doc = form.document();
  FormHost host(form, doc);
  command(doc, host);
}

}  // namespace

void frm_Fiscal_Document_In::cmdSalvar_Click() {
  run(*this, [](InboundDocument& doc, InboundCommandHost& host) { Salvar_Documento(doc, host); });
}

void frm_Fiscal_Document_In::chkBase_Click() {
  // While the form blocks events, a change of the check box made by code must not start the
  // command.
  if (bBloquear_Eventos) return;
  run(*this,
      [](InboundDocument& doc, InboundCommandHost& host) { Base_Calculo_Alterada(doc, host); });
}

void frm_Fiscal_Document_In::chkDesabilitar_Rateio_Click() {
  // Ticked means the shares are typed by hand: the four share columns open for editing and the
  // footer boxes they would be spread from are locked. Unticking reverses both.
  const bool disabled = chkDesabilitar_Rateio.Value() == 1;
  set_share_columns_editable(disabled);
  for (ui::TextBox* t : {&txtTran_Valu, &txtDisc_Valu, &txtDisp, &txtInsu_Valu})
    t->SetEnabled(!disabled);
  run(*this, [](InboundDocument& doc, InboundCommandHost& host) { Rateio_Alterado(doc, host); });
  // The shading follows each column's editable flag, so it is redone after the flags have changed
  // and the command has run.
  Formata_Itens();
}

void frm_Fiscal_Document_In::cmdRecalcular_Click() {
  run(*this,
      [](InboundDocument& doc, InboundCommandHost& host) { Recalcular_Documento(doc, host); });
}

void frm_Fiscal_Document_In::cmdRatear_ICMSST_Click() {
  run(*this, [](InboundDocument& doc, InboundCommandHost& host) { Ratear_ICMS_ST(doc, host); });
}

void frm_Fiscal_Document_In::cmdImportar_XML_Click() {
  run(*this, [](InboundDocument& doc, InboundCommandHost& host) { Importar_XML(doc, host); });
}

void frm_Fiscal_Document_In::cmdExplodir_Click() {
  // The row is -1 when nothing is selected, and it is passed on like that: the command receives it
  // without a check here.
  const int row = selected_item_row();
  run(*this, [row](InboundDocument& doc, InboundCommandHost& host) {
    Explodir_Estrutura(doc, row, host);
  });
}

void frm_Fiscal_Document_In::cmdOP_Romaneio_Vincular_Click() {
  run(*this, [](InboundDocument& doc, InboundCommandHost& host) { Vincular_Romaneio(doc, host); });
}

void frm_Fiscal_Document_In::cmdOP_Romaneio_Estornar_Click() {
  ui::ListItem* selected = nullptr;
  // List positions start at 1. The loop does not stop at the first hit, so with several rows
  // selected the last one counts; with none, the command gets an empty id.
  for (int i = 1; i <= lvwRomaneios.ItemCount(); ++i)
    if (lvwRomaneios.Item(i).Selected()) selected = &lvwRomaneios.Item(i);
  const std::string id = selected ? selected->SubItems(2) : std::string();
  run(*this,
      [&id](InboundDocument& doc, InboundCommandHost& host) { Estornar_Romaneio(doc, id, host); });
}

void frm_Fiscal_Document_In::cmdImprimir_Romaneio_Click() {
  run(*this, [](InboundDocument& doc, InboundCommandHost& host) { Imprimir_Romaneio(doc, host); });
}

}  // namespace purchasing::inbound
