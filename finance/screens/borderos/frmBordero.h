// frmBordero, "Baixa de Borderô": the payment borderôs with pending titles, of a period and a
// validation state; the titles of the chosen one with their authorised amounts and approval;
// deletes a borderô nobody validated, takes a title awaiting approval out of its borderô and
// hands the ticked, approved and pending titles to the batch settlement.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"

namespace finance::borderos {

class frmBordero : public ui::Form {
 public:
  // Borderô grid columns; the last is the hidden key.
  static constexpr int kNumero = 0, kEmissao = 1, kValidado = 2, kAutorizado = 3, kObs = 4,
                       kBordId = 5;
  // Title grid columns; the last two are hidden keys.
  static constexpr int kS = 0, kVencimento = 1, kDocumento = 2, kFluxo = 3, kValor = 4,
                       kAprovacao = 5, kObsTitulo = 6, kBrtiId = 7, kTopa = 8;

  frmBordero();

  void VoqLoad();
  void cmdExcluir_Bordero_Click();
  void cmdRemover_Click();
  void cmdOk_Click();

  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::OptionButton optAguardando{this, "optAguardando", "Aguardando Validação"};
  ui::OptionButton optValidados{this, "optValidados", "Validados"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::ReportControl rptBordero{this, "rptBordero"};
  ui::ReportControl rptBordero_Item{this, "rptBordero_Item"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover Título"};
  ui::CommandButton cmdExcluir_Bordero{this, "cmdExcluir_Bordero", "&Excluir Borderô"};
  ui::CommandButton cmdOk{this, "cmdOk", "Baixar Borderô"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void situation_changed();
  long selected_bordero() const;
  void Carregar_Titulos(long id);
  void follow_selection();
  // False, after saying so, when the user may not move titles.
  bool may_move() const;
};

}  // namespace finance::borderos
