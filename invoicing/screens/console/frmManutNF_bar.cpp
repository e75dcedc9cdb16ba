// The console's command bar: its buttons by id and key, the DANFE or SAT receipt of a document
// and the CRM event of a document.
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/console/console_services.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_browser_hooks.h"

namespace invoicing {

namespace {

// Builds the console's toolbar from one table and carries out the commands that print a document
// or open its CRM event. Montar_Menu walks kCommands in order and makes two bars of buttons, some
// with a list below them; bar_control later finds a button by id. Printing and CRM go through
// functions taken from the workbench and console services, and where one is empty the user gets
// the message of unavailable instead.
struct BarCommand {
  int id;
  const char* caption;
  const char* key;
  int type;
  const char* icon;
  bool group;
  int parent;  // the id of the button whose list holds it; 0 for a button
};

// The buttons from "Imprimir Espelho" on stand on a second line, so the bar fits the window.
constexpr int kSecondLineFrom = 50;

// The order of the rows matters: the items of a list must directly follow their button, because
// Montar_Menu hangs them on the last button it made and only tests whether parent is 0. Ids are
// not unique across levels: 56 is both "NFE_XML" in a list and "DANFE" on the bar, and 58 is both
// "TIPO_NOTA" and "NF_Email", while the keys that are filled in differ from row to row.
constexpr BarCommand kCommands[] = {
    {10, "Detalhar Nota", "Detalhes", ui::xtpControlButton, "Detalhes", false, 0},
    {20, "Cancelar Nota", "Cancelar", ui::xtpControlButton, "Cancelar", true, 0},
    {25, "Excluir Nota", "Excluir", ui::xtpControlButton, "Excluir", false, 0},
    {27, "Registro de Lotes", "Lotes", ui::xtpControlButton, "Lotes", true, 0},
    {30, "Habilitar Reimpressão", "Reimprimir", ui::xtpControlButton, "Reimprimir", true, 0},
    {40, "Gerar NF de Cupom Fiscal", "ECF_NF", ui::xtpControlButton, "ECF_NF", true, 0},
    {45, "Gerar NF de Retorno", "NF_RETORNO", ui::xtpControlButton, "NF_RETORNO", false, 0},
    {47, "Gerar NF Referenciada", "NF_REFERENCIADA", ui::xtpControlButton, "NF_RETORNO", false, 0},
    {50, "Imprimir Espelho", "Espelho", ui::xtpControlSplitButtonPopup, "Espelho", true, 0},
    {51, "Imprimir Espelho - Layout 1", "Espelho_1", ui::xtpControlButton, "", false, 50},
    {52, "Imprimir Espelho - Layout 2", "Espelho_2", ui::xtpControlButton, "", false, 50},
    {55, "XML e Outros", "", ui::xtpControlButtonPopup, "NFE_XML", true, 0},
    {56, "Salvar XML da NF-e", "NFE_XML", ui::xtpControlButton, "", false, 55},
    {57, "Salvar PDF do DANFE", "NFE_DANFE_PDF", ui::xtpControlButton, "", false, 55},
    {58, "Alterar o Tipo de Nota", "TIPO_NOTA", ui::xtpControlButton, "", true, 55},
    {59, "Atribuir Saída Real", "SAIDA_REAL", ui::xtpControlButton, "", false, 55},
    {56, "Imprimir DANFE", "DANFE", ui::xtpControlButton, "DANFE", false, 0},
    {58, "Enviar NF-e por E-mail", "NF_Email", ui::xtpControlButton, "NF_Email", false, 0},
    {60, "Evento CRM e Follow-Up", "CRM", ui::xtpControlSplitButtonPopup, "CRM", true, 0},
    {100, "Novo Evento Livre", "CRM_LIVRE", ui::xtpControlButton, "", false, 60},
    {70, "Informações de Despacho", "Despacho", ui::xtpControlSplitButtonPopup, "Despacho", false,
     0},
    {71, "Relação de Notas Não Despachadas - Sintético", "RPT_Despacho_Pendente_Synt",
     ui::xtpControlButton, "", false, 70},
    {72, "Relação de Notas Não Despachadas - Analítico", "RPT_Despacho_Pendente_Anal",
     ui::xtpControlButton, "", false, 70},
    {73, "Romaneio de Entrega - Sintético", "RPT_Romaneio_Entrega_Sint", ui::xtpControlButton, "",
     true, 70},
    {74, "Romaneio de Entrega - Analítico", "RPT_Romaneio_Entrega_Anal", ui::xtpControlButton, "",
     false, 70},
    {80, "Imprimir Etiquetas", "Etiquetas", ui::xtpControlButton, "Etiquetas", false, 0},
    {85, "Consultar Ficha Kardex", "Kardex", ui::xtpControlButton, "Kardex", false, 0},
    {110, "Sair", "Sair", ui::xtpControlButton, "Sair", true, 0},
};

}  // namespace

// Every button starts disabled but "Sair"; the command states enable them for the selection.
// Icons are bound by the image's key, so each command shows the image of its icon key.
void frmManutNF::Montar_Menu() {
  // Emptying the bars first lets the menu be built again without doubling its buttons; control
  // pointers obtained before this must not be used any more.
  CommandBars.DeleteAll();
  CommandBars.SetIcons(&imgList);
  CommandBars.SetVisualTheme(6);
  const auto add_bar = [this](const char* title) -> ui::CommandBar& {
    ui::CommandBar& bar = CommandBars.Add(title, ui::xtpBarTop);
    bar.SetIconSize(32, 32);
    bar.SetShowTextBelowIcons(true);
    return bar;
  };
  ui::CommandBar* bar = &add_bar("Manutenção de Nota");
  ui::CommandBarControl* parent = nullptr;
  for (const BarCommand& c : kCommands) {
    // From id 50 on, bar stays on the second bar, so each later button lands there too. Row 47 is
    // still added to the first.
    if (c.id == kSecondLineFrom && c.parent == 0) bar = &add_bar("Manutenção de Nota - Impressões");
    // A row with parent 0 goes on the bar, any other into the list of the latest button. For
    // example, row 100 has parent 60 and joins "CRM" because it stands before row 70. An item with
    // no button ahead of it would fall on the bar itself.
    ui::CommandBarControls& list =
        c.parent == 0 || parent == nullptr ? bar->Controls() : parent->Controls();
    ui::CommandBarControl& control = list.Add(c.type, c.id, c.caption);
    // The key travels with the control and tells apart two commands that share an id, such as the
    // two with 58.
    control.SetParameter(c.key);
    control.SetBeginGroup(c.group);
    // List items end here: they get no icon or style, are not disabled, and must not become
    // parent, or the next item would be hung below them.
    if (c.parent != 0) continue;
    parent = &control;
    control.SetStyle(ui::xtpButtonIconAndCaption);
    control.SetIconId(imgList.IndexOf(c.icon));
    control.SetEnabled(c.id == 110);
  }
}

// Looks only at the controls standing directly on the bars, counted from 1, so 56 gives "DANFE"
// and never the list item with the same id. An id found only in a list, such as 51, gives null, as
// does an unknown one, so callers must test the result.
ui::CommandBarControl* frmManutNF::bar_control(int id) {
  for (int b = 1; b <= CommandBars.Count(); ++b) {
    ui::CommandBarControls& controls = CommandBars.Item(b).Controls();
    for (int i = 1; i <= controls.Count(); ++i)
      if (controls.Item(i).Id() == id) return &controls.Item(i);
  }
  return nullptr;
}

void frmManutNF::Imprimir_DANFE_SAT(const std::string& sFiou_Pkey,
                                    const std::string& sSerie_Modelo) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  // The first two characters decide: "59", the model of the SAT receipt, goes to its own reprint,
  // and anything else, an empty text included, is printed as a DANFE.
  if (vb::Left(sSerie_Modelo, 2) == "59") {
    fiscal::Cls_NotaFiscal::RePrint_CFE_SAT(sFiou_Pkey);
    return;
  }
  const auto& print = workbench_printing().Print_DANFE;
  if (!print) {
    // Ends the busy state before the message box, which would otherwise wait for the user with the
    // printing notice still active.
    busy.end();
    unavailable("Imprimir DANFE");
    return;
  }
  print(sFiou_Pkey, false, false, "", false);
}

// The CRM event form of the document (with its events beside it), or a free event.
void frmManutNF::Abrir_CRM_Nota(const std::string& sFiou_Pkey) {
  const auto& open = console::console_services().crm_event;
  // An empty key stands for the free event; it picks the caption of the message here and is passed
  // on unchanged to the function below.
  if (!open)
    return unavailable(sFiou_Pkey.empty() ? "Novo Evento Livre" : "Evento CRM e Follow-Up");
  open(sFiou_Pkey);
}

// Only shows the message, so the caller has to return by itself; run_analysis uses it as well.
void frmManutNF::unavailable(const std::string& caption) {
  ui::MsgBox(registers::customer_browser::unavailable_text(caption), ui::vbInformation,
             core::kAppTitle);
}

}  // namespace invoicing
