/*
 * Recomputes the replacement cost of assembled products in two steps while showing progress and
 * elapsed time. The constructor sets the texts, the defaults and the warnings tied to the riskier
 * options. Processing needs a user right and a confirmation, then locks the main controls and
 * orders the material tree; the cost roll-up follows on the same core object if that ordering
 * succeeds. The controls are released again both after an error and at the normal end.
 */
#include "stock/screens/costs/frmReprocess_Custo.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/variant.h"
#include "products/pricing/Cls_Product.h"
#include "security/rights/Cls_Security.h"

namespace stock::costs {

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

// Gives hh:mm:ss: 3725 seconds become 01:02:05. Hours are not wrapped at a day, so 90000 seconds
// give 25:00:00.
std::string elapsed(const vb::DateTime& from, const vb::DateTime& to) {
  long seconds = static_cast<long>(vb::DateDiff("s", from, to));
  // A clock set back during the run would give a negative span; it is shown as zero.
  if (seconds < 0) seconds = 0;
  return vb::Format(vb::Variant(seconds / 3600), "00") + ":" +
         vb::Format(vb::Variant(seconds / 60 % 60), "00") + ":" +
         vb::Format(vb::Variant(seconds % 60), "00");
}

}  // namespace

frmReprocess_Custo::frmReprocess_Custo() : ui::Form("frmReprocess_Custo") {
  SetCaption(
      "Atualização de Custo Off-Line (Fichas Técnicas) - Sincronismo Custo Online x Offline");
  lblHelp.SetCaption(
      "Esta tela visa sincronizar o custo de reposição dos materias compostos através da "
      "apuração de custo de seus componentes. O procedimento ocorre em duas etapas e pode "
      "demorar dependendo da quantidade de itens compostos existentes.");
  lblStep_1.SetCaption(
      "Ordenar a árvore de materiais através de algorítmo recursivo. Necessário à etapa "
      "seguinte.");
  lblStep_2.SetCaption(
      "Atualizar o Custo de Reposição dos Kits baseado na soma da sua Ficha Técnica.");
  chkNivel_Zero.SetCaption(
      "Também atualizar o custo de reposição dos produtos compostos finais, ou seja, aqueles "
      "que não fazem parte da ficha técnica de nenhum outro produto composto.");
  chkPrecoVenda.SetCaption(
      "Atualizar o PREÇO DE VENDA do produto composto quando seu custo for atualizado.");
  chkIgnorar_Servico.SetCaption(
      "Ignorar componentes que sejam SERVIÇO na apuração de custo (não serão incorporados no "
      "custo do produto pai)");
  chkIgnorar_F6.SetCaption(
      "Ignorar componentes que sejam PRODUTO DESCARTÁVEL (F6)  na apuração de custo (não serão "
      "incorporados no custo do produto pai)");
  chkIgnorar_Custo_Zero.SetCaption(
      "NÃO Atualizar o Custo de Reposição caso a sua apuração tenha resultado em ZERO.");
  chkIgnorar_Servico.SetValue(1);
  chkIgnorar_F6.SetValue(1);
  chkIgnorar_Custo_Zero.SetValue(1);
  panHora_Final.SetCaption("N/A");
  ui::Placement(*this)
      .wide(lblHelp)
      .field("Primeira Etapa:", panStep_1)
      .field(lblStep_1)
      .field("Segunda Etapa:", panStep_2)
      .field(lblStep_2)
      .field(chkNivel_Zero)
      .field(chkPrecoVenda)
      .field(chkIgnorar_Servico)
      .field(chkIgnorar_F6)
      .field(chkIgnorar_Custo_Zero)
      .row()
      .field("Hora de Início", panHora_Inicial)
      .field("Hora de Término:", panHora_Final)
      .field("Tempo Total:", panTempo_Total)
      .done()
      .buttons({cmdProcessar, cmdSair});
  // Warns on unticking alone and leaves the box as the user set it; the choice takes effect when
  // processing starts the roll-up.
  chkIgnorar_Custo_Zero.Click = [this] {
    if (chkIgnorar_Custo_Zero.Value() == 0)
      warn(
          "ATENÇÃO! Desmarcando essa opção você fará com que o custo de reposição seja "
          "atualizado mesmo quando o resultado da apuração for igual a ZERO. Isso fará com que "
          "eventual custo inserido manualmente no cadastro de produtos seja apagado e o valor "
          "zero tome o seu lugar.");
  };
  // The opposite case: ticking is what widens the update, so the warning comes at value 1.
  chkNivel_Zero.Click = [this] {
    if (chkNivel_Zero.Value() == 1)
      warn(
          "ATENÇÃO! Antes de utilizar esta opção esteja certo sobre seu funcionamento e "
          "impactos. O processamento de custos é um procedimento irreversível depois de "
          "executado.");
  };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdSair.Click = [this] { Unload(); };
}

void frmReprocess_Custo::Form_Load() { Voq_Proc::CenterForm(*this); }

// Must be called with false on each way out of a run, or the window would be left with its Process
// and Close buttons disabled.
void frmReprocess_Custo::busy(bool on) {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&chkNivel_Zero, &chkPrecoVenda, &cmdProcessar, &cmdSair})
    c->SetEnabled(!on);
}

void frmReprocess_Custo::cmdProcessar_Click() {
  Cls_Security security;
  security.AddPendencia("O processamento exige liberação por usuário autorizado.", 1,
                        "PODE ATUALIZAR CUSTO OFF-LINE");
  std::string event;
  if (!security.VerifyPendencias("", "", "", event)) return;
  if (ui::MsgBox("Confirma processamento? ATENÇÃO, antes de usar este recurso, esteja certo "
                 "sobre seu funcionamento e impactos. O processamento de custos é um "
                 "procedimento irreversível depois de executado.",
                 ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  // Clears what an earlier run left, since the window can be used for several runs.
  panStep_1.SetValue(0);
  panStep_2.SetValue(0);
  // Taken after the authorisation and the confirmation, so the time spent answering them is not
  // counted.
  const vb::DateTime start = vb::Now();
  panHora_Inicial.SetCaption(vb::Format(vb::Variant(start), "dd/mm/yyyy hh:nn:ss"));
  panHora_Final.SetCaption("N/A");
  panTempo_Total.SetCaption("");
  busy(true);
  // The callbacks capture this form and feed one bar and one label per step; a text sent by a step
  // replaces the explanation the constructor put in its label.
  products::ProgressReport first{[this](int p) { panStep_1.SetValue(p); },
                                 [this](const std::string& s) { lblStep_1.SetCaption(s); }};
  products::ProgressReport second{[this](int p) { panStep_2.SetValue(p); },
                                  [this](const std::string& s) { lblStep_2.SetCaption(s); }};
  // Each step is one transaction of the cost core; the roll-up runs only on fresh levels, and
  // a run that stopped is never reported as done.
  bool done = false;
  try {
    ui::BusyPointer pointer;
    // Lets the locked controls and the emptied bars be painted before the long call starts.
    ui::DoEvents();
    products::Cls_Product core;
    // When the tree cannot be ordered, the roll-up is skipped and done stays false, which leads to
    // the warning at the end.
    if (core.Calculate_Tree_Level(first)) {
      products::TreeCostOptions options;
      // Level 0 holds the final products, those in no other product's sheet. Starting at 1 leaves
      // them out; ticking the box starts at 0 and includes them.
      options.start_level = chkNivel_Zero.Value() == 1 ? 0 : 1;
      options.replacement_cost = true;
      options.skip_services = chkIgnorar_Servico.Value() == 1;
      options.skip_direct_sale = chkIgnorar_F6.Value() == 1;
      options.sale_price = chkPrecoVenda.Value() == 1;
      options.skip_zero_cost = chkIgnorar_Custo_Zero.Value() == 1;
      core.Calculate_Tree_Level_Cust(second, options);
      done = true;
    }
  } catch (...) {
    // An error leaves the end time at "N/A", as the lines that stamp it are skipped by the return.
    busy(false);
    Marn_Generic::HandleError(true, false, "frmReprocess_Custo.cmdProcessar_Click()");
    return;
  }
  // Also reached when the tree could not be ordered, so the times are shown for that outcome too.
  const vb::DateTime end = vb::Now();
  panHora_Final.SetCaption(vb::Format(vb::Variant(end), "dd/mm/yyyy hh:nn:ss"));
  panTempo_Total.SetCaption(elapsed(start, end));
  busy(false);
  if (done)
    ui::MsgBox("Processamento concluído com sucesso!", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
  else
    warn(
        "O processamento não foi concluído: a árvore de materiais não pôde ser ordenada. "
        "Nenhum custo foi alterado.");
}

}  // namespace stock::costs
