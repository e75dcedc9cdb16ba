// The controls the customer and supplier browsers share, in the order both forms create them
// (which is their tab order): the person kind and partial name filters, the grid area's frame,
// its button row and, after the form's own report control, the status bar, command bar, task
// dialog and resize timer. Each browser holds
// them as members at those places; its own controls stand between and around them.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace registers::party {

// The form the controls of a group below are created on; constructed before them.
class FormControls {
 protected:
  explicit FormControls(ui::Form* form) : form_(form) {}
  ui::Form* form_;
};

// The person kind filter: every party, natural persons or legal entities.
class BrowserPersonFilter : FormControls {
  std::string caption_;

 public:
  BrowserPersonFilter(ui::Form* form, std::string caption)
      : FormControls(form), caption_(std::move(caption)) {}

  ui::Frame fraPessoa{form_, "fraPessoa", caption_};
  ui::OptionButton optPessoa_Todos{form_, "optPessoa_Todos", "Todos"};
  ui::OptionButton optPessoa_Fisica{form_, "optPessoa_Fisica", "Física"};
  ui::OptionButton optPessoa_Juridica{form_, "optPessoa_Juridica", "Jurídica"};
};

// The partial name filters: name, company name and trade name, each with how it matches.
struct BrowserNameFilters : FormControls {
  explicit BrowserNameFilters(ui::Form* form) : FormControls(form) {}

  ui::Frame fraNomenclatura{form_, "fraNomenclatura", "Nomenclatura Parcial"};
  ui::TextBox txtNome{form_, "txtNome"};
  ui::ComboBox cboParcial_Nome{form_, "cboParcial_Nome"};
  ui::TextBox txtRazaoSocial{form_, "txtRazaoSocial"};
  ui::ComboBox cboParcial_Razao{form_, "cboParcial_Razao"};
  ui::TextBox txtFantasia{form_, "txtFantasia"};
  ui::ComboBox cboParcial_Fantasia{form_, "cboParcial_Fantasia"};
};

// The grid area's frame and its button row (the browser may add its own buttons after them).
struct BrowserGridButtons : FormControls {
  explicit BrowserGridButtons(ui::Form* form) : FormControls(form) {}

  ui::Frame fraResultado{form_, "fraResultado"};
  ui::Panel panRpt{form_, "panRpt"};
  ui::CommandButton cmdRptPreview{form_, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{form_, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{form_, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{form_, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{form_, "cmdExportCSV", "CSV"};
  ui::CommandButton cmdMarcar{form_, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{form_, "cmdDesmarcar", "Desmarcar"};
};

// What follows the browser's report control.
struct BrowserFoot : FormControls {
  explicit BrowserFoot(ui::Form* form) : FormControls(form) {}

  ui::StatusBar stdStatus{form_, "stdStatus"};
  ui::CommandBars CommandBars{form_, "CommandBars"};
  ui::TaskDialog tskDialog{form_, "tskDialog"};
  ui::Timer tmrResize{form_, "tmrResize", 100, false};
};

}  // namespace registers::party
