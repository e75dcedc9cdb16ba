// frmApuracao: the tax assessment screen ("Apuração de Impostos"). The user narrows the
// movement types that count as credit and as debit, marks the outgoing series and sets the
// period; "Processar" assesses the items of the period's documents into the workstation's rows
// of the work table, and the ICMS, IPI and federal-tax tabs summarise those rows, which the
// three assessment reports print. One shared instance, shown modeless from the main window.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace exports::assessment {

// Holds the controls as public members and the logic that links them. Each control is built with
// the form as its parent before the constructor body runs, which then places them and attaches the
// handlers. The credit and debit sides mirror each other, so the private helpers take the code
// box, description box and list as arguments and serve both. A run goes through
// cmdProcessar_Click, which checks what Process_Assessment takes for granted, and running_ keeps a
// second one from starting meanwhile.
class frmApuracao : public ui::Form {
 public:
  frmApuracao();

  // Five tabs, numbered from 0: the filter first, then the four that Show_Tabs shows or hides
  // together.
  ui::TabControl tabApuracao{this, "tabApuracao", 5};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  // Tab "&Filtro".
  ui::Frame Frame2{this, "Frame2",
                   "Movimentos de Crédito - Notas de Entrada e Devoluções de Venda"};
  // Holds the four-character code without the company code, which is put in front for lookups and
  // list keys.
  ui::TextBox txtMotyCred_Cod{this, "txtMotyCred_Cod"};
  ui::TextBox txtMotyCred_Desc{this, "txtMotyCred_Desc"};
  // The whole list is the filter, not just the selected entry; the selection only says which one
  // the remove button takes out.
  ui::ComboBox cboMotyCred{this, "cboMotyCred"};
  ui::CommandButton cmdRemoveCred{this, "cmdRemoveCred", ">>"};
  ui::OptionButton optEntrada{this, "optEntrada",
                              "Filtrar Notas de Entrada baseado na sua DATA DE ENTRADA"};
  // The only one of the pair that is read: when it is set, incoming documents are filtered by
  // issue date, otherwise by entry date.
  ui::OptionButton optEmissao{this, "optEmissao",
                              "Filtrar Notas de Entrada baseado na sua DATA DE EMISSÃO"};
  ui::Frame Frame3{this, "Frame3", "Movimentos de Débito - Notas de Saída"};
  ui::TextBox txtMotyDeb_Cod{this, "txtMotyDeb_Cod"};
  ui::TextBox txtMotyDeb_Desc{this, "txtMotyDeb_Desc"};
  // Same rules as cboMotyCred, for types of kind S.
  ui::ComboBox cboMotyDeb{this, "cboMotyDeb"};
  ui::CommandButton cmdRemoveDeb{this, "cmdRemoveDeb", ">>"};
  ui::Frame fraFiltro{this, "fraFiltro", "Período"};
  // A picker can be without a value, so test it before dereferencing.
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::Label lblA{this, "lblA", "a"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraSerie{this, "fraSerie", "Série Notas de Saída"};
  // Checked rows give the series to assess; each row's key is in its Tag.
  ui::ListView lvwFiscalSeries{this, "lvwFiscalSeries"};
  ui::Frame Frame1{this, "Frame1", "Processamento"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::Label lblProcessando{this, "lblProcessando", "Processando"};
  // Shows the number of the current step, and panTotal the total; both are blanked when the run
  // ends.
  ui::Panel panAtual{this, "panAtual"};
  ui::Label lblDe{this, "lblDe", "de"};
  ui::Panel panTotal{this, "panTotal"};
  // Disabled while a run is in progress.
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};

  // Tab "&ICMS".
  ui::ComboBox cboICMS_View{this, "cboICMS_View"};
  ui::Label lblICMS_Cred{this, "lblICMS_Cred", "CRÉDITOS - NOTAS DE ENTRADA E DEVOLUÇÕES DE VENDA"};
  ui::FlexGrid flgICMS_Cred{this, "flgICMS_Cred", 1, 10};
  ui::Label lblICMS_Deb{this, "lblICMS_Deb", "DÉBITOS - NOTAS DE SAÍDA"};
  ui::FlexGrid flgICMS_Deb{this, "flgICMS_Deb", 1, 10};
  ui::Panel panDiferenca{this, "panDiferença"};

  // Tab "I&PI".
  ui::ComboBox cboIPI_View{this, "cboIPI_View"};
  ui::Label lblIPI_Cred{this, "lblIPI_Cred", "Créditos - Notas de Entrada e Devoluções de Venda"};
  ui::FlexGrid flgIPI_Cred{this, "flgIPI_Cred", 1, 6};
  ui::Panel panIPI_Compra{this, "panIPI_Compra"};
  ui::Panel panIPI_Devolucao_Cred{this, "panIPI_Devolucao_Cred"};
  ui::Panel panIPI_Total_Cred{this, "panIPI_Total_Cred"};
  ui::Panel panIPI_Total_Compra{this, "panIPI_Total_Compra"};
  ui::Panel panIPI_Total_Devolucao_Venda{this, "panIPI_Total_Devolucao_Venda"};
  ui::Label lblIPI_Deb{this, "lblIPI_Deb", "Débitos - Notas de Saída"};
  ui::FlexGrid flgIPI_Deb{this, "flgIPI_Deb", 1, 6};
  ui::Panel panIPI_Venda{this, "panIPI_Venda"};
  ui::Panel panIPI_Devolucao_Deb{this, "panIPI_Devolucao_Deb"};
  ui::Panel panIPI_Total_Deb{this, "panIPI_Total_Deb"};
  ui::Panel panIPI_Total_Venda{this, "panIPI_Total_Venda"};
  ui::Panel panIPI_Total_Devolucao_Compra{this, "panIPI_Total_Devolucao_Compra"};
  ui::Panel panIPI_Diferenca{this, "panIPI_Diferenca"};

  // Tab "PIS/COFINS/IR/CSLL".
  ui::ComboBox cboTaxes_View{this, "cboTaxes_View"};
  ui::Label lblTaxes_Cred{this, "lblTaxes_Cred", "Créditos - Notas de Devolução de Venda"};
  ui::FlexGrid flgTAXES_Cred{this, "flgTAXES_Cred", 5, 6};
  ui::Label lblTaxes_Deb{this, "lblTaxes_Deb", "Débitos - Notas de Venda"};
  ui::FlexGrid flgTAXES_Deb{this, "flgTAXES_Deb", 5, 6};

  // Tab "&Relatórios".
  ui::Frame fraSaida{this, "fraSaida", "Tipo de Relatório:"};
  // Entries are keyed by report template name, which cmdPrint_Click reads back.
  ui::ComboBox cboType{this, "cboType"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Im&primir"};

  void cmdProcessar_Click();
  void cmdRemoveCred_Click();
  void cmdRemoveDeb_Click();
  void cmdPrint_Click();
  void cmdCancelar_Click();
  // Reads the current tab from the control itself; PreviousTab is not used.
  void tabApuracao_Click(int PreviousTab);
  void cboICMS_View_Click();
  void cboIPI_View_Click();
  void cboTaxes_View_Click();
  // Called with false on loading and on return to the filter, and with true only after a
  // successful run.
  void Show_Tabs(bool visible);

  // Runs the assessment from the screen's choices; false when it failed (nothing changed).
  bool Process_Assessment();
  // Like the two below, reached through its tab's view selector, when the chosen entry's key is 1.
  void ICMS_Synthetic();
  void IPI_Synthetic();
  void Taxes_Synthetic();

 protected:
  void Form_Load() override;
  // Acts on F3 (search) and Enter (accept) in the code and description boxes; other keys pass
  // through, and KeyCode is left unchanged.
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  // Called once, from the constructor.
  void lay_out();
  // The kind is "E" for the credit side and "S" for the debit side, and it must match the boxes
  // passed with it.
  void code_entered(ui::TextBox& code, ui::TextBox& desc, const char* kind);
  // The list has to be the one on the same side as the two boxes.
  void description_entered(ui::TextBox& code, ui::TextBox& desc, ui::ComboBox& list);
  void search_type(ui::TextBox& code, ui::TextBox& desc, const char* kind);
  // Static because it works only on the list it is given.
  static void remove_selected(ui::ComboBox& list);
  // True from just before a run until its cleanup; cmdProcessar_Click returns at once while it is
  // set.
  bool running_ = false;
};

}  // namespace exports::assessment
