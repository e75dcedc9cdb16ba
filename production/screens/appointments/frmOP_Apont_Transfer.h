// frmOP_Apont_Transfer, "Transferência e Cópia de Apontamentos": the appointments of one
// programming beside the routing sheet and appointments of a programming of another order;
// marked appointments are copied there, with their time intervals and dictionary values, in
// one transaction; single appointments are deleted and destination quantities corrected.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "production/appointments/appointment_store.h"

namespace production {

class frmOP_Apont_Transfer : public ui::Form {
 public:
  // Origin grid columns; the destination grid shares the appointment columns from kColData.
  enum : int {
    kColMarca = 0,
    kColData,
    kColOperador,
    kColProduto,
    kColAtividade,
    kColOper,
    kColEquipamento,
    kColProducao,
    kColSetup,
    kColQtde,
    kColKey,
    kCols
  };

  frmOP_Apont_Transfer();

  void VoqLoad(const std::string& prom_pkey);
  void Load_Apontamentos_Destino(const std::string& prom_pkey);
  void perOrdemProducao_Search(std::string& key, bool& found, int mode);
  void cboProgramacao_Click();
  void cmdCopiar_Click();
  void cmdExcluir_Apon_Origem_Click();
  void cmdExcluir_Apon_Destino_Click();

  ui::Frame fraOrigem{this, "fraOrigem", "Apontamentos de Origem"};
  ui::ReportControl rptApontamento_Origem{this, "rptApontamento_Origem"};
  ui::CommandButton cmdCopiar{this, "cmdCopiar", "Copiar"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdDetalhes_Apon_Origem{this, "cmdDetalhes_Apon_Origem",
                                            "Detalhar Apontamento"};
  ui::CommandButton cmdExcluir_Apon_Origem{this, "cmdExcluir_Apon_Origem", "Excluir Apontamento"};
  ui::Frame fraDestino{this, "fraDestino", "Programação de Destino dos Apontamentos"};
  ui::CodeDescription perOrdemProducao{this, "perOrdemProducao"};
  ui::ComboBox cboProgramacao{this, "cboProgramacao"};
  ui::ReportControl rptFicha{this, "rptFicha"};
  ui::ReportControl rptApontamento_Destino{this, "rptApontamento_Destino"};
  ui::CommandButton cmdDetalhes_Apon_Destino{this, "cmdDetalhes_Apon_Destino",
                                             "Detalhar Apontamento"};
  ui::CommandButton cmdExcluir_Apon_Destino{this, "cmdExcluir_Apon_Destino", "Excluir Apontamento"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void fill(ui::ReportControl& grid, const std::string& prom, bool origin);
  void Load_Ficha_Destino(const std::string& prom_pkey);
  void notice(const std::string& instruction, const std::string& text);
  bool may_change();
  void remove_selected(ui::ReportControl& grid, bool origin);
  std::string selected_key(ui::ReportControl& grid, bool origin);
  void detail_selected(ui::ReportControl& grid, bool origin);
  // Says why a copy is refused; true when it is not.
  bool refused(const appointments::CopyOutcome& outcome);
  std::string prom_pkey_, pror_pkey_;
};

}  // namespace production
