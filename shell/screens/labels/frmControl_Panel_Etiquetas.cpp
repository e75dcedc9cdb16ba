#include "shell/screens/labels/frmControl_Panel_Etiquetas.h"

#include <exception>
#include <string>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

constexpr int kMaxText = 120;
constexpr std::size_t kHelpLine = 100;
constexpr int kOkButton = 1;
constexpr int kWarningIcon = 1;
constexpr int kInformationIcon = 3;

// The option captions, in the order of the usages.
constexpr const char* kUsageCaptions[shell::kLabelUsageCount] = {
    "Impressão Livre (Não Vinculado)",
    "Pedido de Venda (Itens Analítico): A quantidade do item será a quantidade de etiquetas "
    "para este item",
    "Pedido de Venda (Itens Sintético): Cada item do pedido terá uma única etiqueta, "
    "independente de sua quantidade",
    "Pedido de Venda (Itens Sintético por Lote): Cada item do pedido e POR LOTE terá uma única "
    "etiqueta, independente de sua quantidade",
    "Nota Fiscal Emitida (Itens Analítico): A quantidade do item será a quantidade de etiquetas "
    "para este item",
    "Nota Fiscal Emitida (Itens Sintético): Cada item da nota terá uma única etiqueta, "
    "independente de sua quantidade",
    "Nota Fiscal Emitida (Itens Sintético por Lote): Cada item da nota e POR LOTE terá uma "
    "única etiqueta, independente de sua quantidade",
    "Nota Fiscal Emitida (Volumes): A quantidade de volumes será a quantidade de etiquetas "
    "geradas. Uma etiqueta para cada volume)",
    "Texto Livre (Usuário coloca o texto e a quantidade que quiser na hora da impressão)",
    "Nota Fiscal de Entrada (Itens Analítico): A quantidade do item será a quantidade de "
    "etiquetas para este item",
    "Nota Fiscal de Entrada (Itens Sintético): Cada item da nota terá uma única etiqueta, "
    "independente de sua quantidade",
    "Nota Fiscal de Entrada (Itens Sintético por Lote): Cada item da nota e POR LOTE terá uma "
    "única etiqueta, independente de sua quantidade",
    "Ordem de Produção (Produto Fabricado Sintético por Lote): O item da OP POR LOTE terá uma "
    "única etiqueta, independente de sua quantidade",
    "Ordem de Produção (Produto Fabricado Sintético): O item da OP terá uma única etiqueta, "
    "independente de sua quantidade",
    "Ordem de Produção (Produto Fabricado Analítico): A quantidade do item fabricado será a "
    "quantidade de etiquetas",
};

// The help text in lines of at most `width` characters, broken at blanks: the label keeps the
// same lines whatever the window's width, so the window is measured for the height it shows.
std::string in_lines(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t line = 0;
  for (const std::string& word : vb::Split(text, " ")) {
    const std::size_t length = vb::Len(word);
    if (line > 0 && line + 1 + length > width) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += length;
  }
  return out;
}

void warn(const char* instruction, const char* content) {
  Voq_Proc::ShowTaskDialog(nullptr, instruction, content, "", Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, kOkButton, kWarningIcon, kInformationIcon);
}

}  // namespace

frmControl_Panel_Etiquetas::frmControl_Panel_Etiquetas()
    : ui::Form("frmControl_Panel_Etiquetas"),
      options_{&optUso_Livre,
               &optUso_PV,
               &optUso_PV_Sint,
               &optUso_PV_Sintetico_Lote,
               &optUso_NF,
               &optUso_NF_Sintetico,
               &optUso_NF_Sintetico_Lote,
               &optUso_NF_Volume,
               &optUso_TextoLivre,
               &optUso_Fiin_Anal,
               &optUso_Fiin_Sint,
               &optUso_Fiin_Sint_Lote,
               &optUso_Pror_Fabr_Sint_Lote,
               &optUso_Pror_Fabr_Sint,
               &optUso_Pror_Fabr_Analitico} {
  SetCaption(shell::kLabelTemplatesTitle);
  lblHelp.SetCaption(in_lines(shell::kLabelTemplatesHelp, kHelpLine));
  txtDesc_Rpt.SetMaxLength(kMaxText);
  txtMemo.SetMaxLength(kMaxText);
  panBrowse.SetAlignment(ui::vbLeftJustify);
  ui::Placement form(*this);
  form.wide(lblHelp)
      .wide(rptEtiq)
      .row()
      .field(lblBrowse, panBrowse)
      .field(cmdBrowse)
      .row()
      .field(lblDesc_Rpt, txtDesc_Rpt)
      .field(lblMemo, txtMemo);
  // The usages are one group of options on the form itself, the first one captioned.
  for (int i = 0; i < shell::kLabelUsageCount; ++i) {
    options_[i]->SetCaption(kUsageCaptions[i]);
    if (i == 0)
      form.field(lblUso, *options_[i]);
    else
      form.field(*options_[i]);
  }
  form.buttons({cmdAdicionar, cmdRemover, cmdFechar});
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmControl_Panel_Etiquetas::Form_Load() {
  Voq_Proc::CenterForm(*this);
  LoadTemplates();
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) rptEtiq.SetWatermark(logo->Picture(), 20);
  }
}

void frmControl_Panel_Etiquetas::LoadTemplates() {
  rptEtiq.Records().DeleteAll();
  if (rptEtiq.Columns().Count() == 0) {
    rptEtiq.Columns().Add(kFile, "Arquivo RPT", 30);
    rptEtiq.Columns().Add(kName, "Descrição", 30);
    rptEtiq.Columns().Add(kUsage, "Vinculado", 25);
    rptEtiq.Columns().Add(kMemo, "Observações", 15);
    rptEtiq.Columns().Add(kKey, "", 0, false).SetVisible(false);
  }
  for (const shell::LabelTemplate& t : shell::label_templates()) {
    Cls_CodeJock_Report row;
    row.AddItem(kFile, t.file);
    row.AddItem(kName, t.name);
    row.AddItem(kUsage, t.usage_text);
    row.AddItem(kMemo, t.memo);
    row.AddItem(kKey, t.key);
    row.UpdateItem(rptEtiq);
  }
  rptEtiq.Populate();
}

void frmControl_Panel_Etiquetas::cmdBrowse_Click() {
  try {
    dlgFile.SetFilter(shell::kLabelFileFilter);
    dlgFile.SetDialogTitle(shell::kLabelFileTitle);
    dlgFile.SetCancelError(true);
    dlgFile.ShowOpen();
    panBrowse.SetCaption(shell::label_template_file_name(dlgFile.FileName()));
  } catch (const ui::EndProgram&) {
    throw;
  } catch (const std::exception&) {
    // A cancelled or failed dialog leaves the chosen file as it was.
  }
}

int frmControl_Panel_Etiquetas::chosen_usage() const {
  for (int i = 0; i < shell::kLabelUsageCount; ++i)
    if (options_[i]->Value()) return i;
  return -1;
}

bool frmControl_Panel_Etiquetas::validate() {
  if (vb::Trim(panBrowse.Caption()).empty()) {
    warn(shell::kInvalidLabelFile, shell::kInvalidLabelFileText);
    return false;
  }
  if (vb::Trim(txtDesc_Rpt.Text()).empty()) {
    warn(shell::kInvalidLabelName, shell::kInvalidLabelNameText);
    return false;
  }
  if (chosen_usage() < 0) {
    warn(shell::kInvalidLabelUsage, shell::kInvalidLabelUsageText);
    return false;
  }
  return true;
}

void frmControl_Panel_Etiquetas::cmdAdicionar_Click() {
  if (!validate()) return;
  for (;;) {
    try {
      shell::add_label_template(panBrowse.Caption(), txtDesc_Rpt.Text(), txtMemo.Text(),
                                chosen_usage());
      break;
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      // Nothing was written; the fields keep their values.
      if (Marn_Generic::HandleError(true, false,
                                    "frmControl_Panel_Etiquetas.cmdAdicionar_Click()") !=
          Marn_Generic::kErrorRetry)
        return;
    }
  }
  LoadTemplates();
  panBrowse.SetCaption("");
  txtDesc_Rpt.SetText("");
  txtMemo.SetText("");
  for (ui::OptionButton* o : options_) o->SetValue(false);
}

void frmControl_Panel_Etiquetas::cmdRemover_Click() {
  if (rptEtiq.SelectedRows().Count() > 0) {
    const ui::ReportRecord* chosen = rptEtiq.SelectedRows().Row(0).Record();
    if (chosen != nullptr) {
      try {
        shell::remove_label_template(chosen->Item(kKey).Value().text_or_empty());
      } catch (const ui::EndProgram&) {
        throw;
      } catch (const std::exception&) {
        // Reported, not hidden: the template stays and the user learns why.
        Marn_Generic::HandleError(true, false, "frmControl_Panel_Etiquetas.cmdRemover_Click()");
      }
    }
  }
  LoadTemplates();
}

void frmControl_Panel_Etiquetas::cmdFechar_Click() { Unload(); }
