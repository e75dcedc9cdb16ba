// frmOP_Capacidade_Necessidade, "Resumo de Componentes": what production orders still need of
// their direct or final components, set against stock, production, purchases and
// requisitions, with the shortage; the quantities to requisition can be typed or filled and
// handed to the batch requisition entry, and the grid exported or printed.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "production/routings/capacity_need_store.h"

namespace production {

// The click handlers and the controls are public, so other code can call a command directly as
// well as through its button. The loading hook, the shared fill routine and the list of orders are
// closed to outside callers.
class frmOP_Capacidade_Necessidade : public ui::Form {
 public:
  // Zero-based column numbers without gaps, so kCols at the end is the column count: kColFalta is
  // 9, kColRequisitar 10 and kCols 20. A column inserted in the middle shifts each number after
  // it, and kCols must stay last.
  enum : int {
    kColCodigo = 0,
    kColDescricao,
    kColUN,
    kColRequerido,
    kColFisicoProgramado,
    kColDisponivelAjustado,
    kColEncomendado,
    kColEmProducao,
    kColRequisitado,
    kColFalta,
    kColRequisitar,
    kColDisponivel,
    kColEmpenhado,
    kColFisico,
    kColProd,
    kColObservacoes,
    kColService,
    kColFamilia1,
    kColFamilia2,
    kColFamilia3,
    kCols
  };

  frmOP_Capacidade_Necessidade();

  // Takes the orders as a list, so one call can cover several of them. The recursive flag has no
  // default, so each caller has to choose between the two modes that the reprocess buttons name.
  void VoqLoad(const std::vector<std::string>& orders, bool recursive);
  void cmdPreencher_Requisitar_Click();
  void cmdPreencher_Requisitar_Requerido_Click();
  void cmdLimpar_Requisitar_Click();
  void cmdRequisitar_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  void cmdField_Click();

  // Controls receive this from their initializers, which works because the ui::Form base is built
  // before the members. They are constructed in the order declared here.
  ui::Frame fraReprocessar{this, "fraReprocessar", "Reprocessar"};
  ui::CommandButton cmdReprocessar_Direto{this, "cmdReprocessar_Direto", "Componentes Diretos"};
  ui::CommandButton cmdReprocessar_Recursivo{this, "cmdReprocessar_Recursivo",
                                             "Componentes Finais (Recursivo)"};
  ui::Frame fraOpcoes{this, "fraOpcoes", "Opções"};
  ui::ComboBox cboEstrutura{this, "cboEstrutura"};
  ui::CheckBox chkDesmembrarServico{this, "chkDesmembrarServico",
                                    "Exibir serviços separadamente (não agrupar)"};
  ui::ReportControl rptConsulta{this, "rptConsulta"};
  ui::Frame fraColuna{this, "fraColuna", "Coluna Requisitar"};
  ui::CommandButton cmdPreencher_Requisitar{this, "cmdPreencher_Requisitar",
                                            "Preencher com a Falta"};
  ui::CommandButton cmdPreencher_Requisitar_Requerido{this, "cmdPreencher_Requisitar_Requerido",
                                                      "Preencher com Requerido"};
  ui::CommandButton cmdLimpar_Requisitar{this, "cmdLimpar_Requisitar", "Zerar Coluna"};
  ui::CommandButton cmdRequisitar{this, "cmdRequisitar", "Requisitar"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdField{this, "cmdField", "Adicionar Colunas"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  // The source is given as a column number from the enum above, not as a value.
  void fill_requisitar(int from_column);
  // Held as strings of its own, so the list does not depend on how long the vector passed to
  // VoqLoad lives.
  std::vector<std::string> orders_;
};

}  // namespace production
