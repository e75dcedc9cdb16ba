// frmAccount_Tax_Update, "Aplicação Automática de Juros": the open, overdue receivables that
// had no interest today, each with its value corrected by a monthly rate prorated by the days
// since its last interest; the marked ones get one interest movement each, all in one
// transaction, with a progress display.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/toolbar.h"

class frmAccount_Tax_Update : public ui::Form {
 public:
  frmAccount_Tax_Update();

  // Grid columns.
  enum Col {
    kSel,
    kDocumento,
    kVencimento,
    kSacado,
    kLiquido,
    kAtraso,
    kJurosDias,
    kTaxa,
    kCorrigido,
    kKey
  };

  ui::Toolbar tbrTitulos{this, "tbrTitulos"};
  ui::Frame fraTaxa{this, "fraTaxa", "Taxa Adotada"};
  ui::NumericEdit txtTaxa{this, "txtTaxa"};
  ui::Frame fraOrdem{this, "fraOrdem", "Ordem"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::Frame fraMofi{this, "fraMofi", "Movimento Financeiro de Juros"};
  ui::ComboBox cboMofi{this, "cboMofi"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::EditFlex voqGrid{this, "voqGrid", 1, 10};
  ui::Label lblHelp{this, "lblHelp",
                    "Cálculo utilizado: TAXA_TITULO = (TAXA / 30) * DIAS  ===> JURO_TITULO = "
                    "TAXA_TITULO Aplicado sobre VALOR_LIQUIDO"};
  ui::Frame fraStatus{this, "fraStatus", "Processando..."};
  ui::Panel panVencimento{this, "panVencimento"};
  ui::Panel panSacado{this, "panSacado"};
  ui::Panel panValorLiquido{this, "panValorLiquido"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::CommandButton cmdMarcar{this, "cmdMarcarDesmarcar0", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdMarcarDesmarcar1", "Desmarcar Todos"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdRefreshGrid_Click();
  void cmdMarcarDesmarcar_Click(int Index);
  void cmdCancelar_Click();
  void tbrTitulos_ButtonClick(ui::ToolbarButton& Button);
  void voqGrid_Click();
  // The value corrected by the rate over the days: net + (rate / 30 * days) * net / 100.
  static double Calcular_Valor_Corrigido(double rate, double net, long days);

 protected:
  void Form_Load() override;

 private:
  void Formatar_Grid();
  void Processar();
  void running(bool on);
  double rate() const;
};
