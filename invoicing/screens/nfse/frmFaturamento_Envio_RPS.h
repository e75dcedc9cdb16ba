// frmFaturamento_Envio_RPS ("Envio de RPS - Transformação em NFS-e"): the pending RPS of one
// branch, sent to the municipality through the connector one by one or as a batch numbered by
// the system, and the query of a batch already received. After each request the screen waits
// up to 41 passes of a second for the answer (reading the DSF returns itself) while its
// buttons stay disabled, then shows the list again. The batch marks are written in one
// transaction before the request; when the connector fails they are put back as they were.
#pragma once

#include <string>
#include <vector>

#include "invoicing/nfse/nfse_return_files.h"
#include "invoicing/nfse/nfse_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace invoicing::nfse {

class frmFaturamento_Envio_RPS : public ui::Form {
 public:
  // The list's columns.
  enum : int {
    kColEmissao = 0,
    kColRps = 2,
    kColLoteEnvio = 5,
    kColLotePrefeitura = 6,
    kColTotal = 7,
    kColSituacao = 8,
    kColPkey = 9
  };

  frmFaturamento_Envio_RPS();

  ui::Frame fraPadrao{this, "fraPadrao", "Padrão de NFS-e"};
  ui::Panel panPadrao{this, "panPadrao", "N/A"};
  ui::Frame fraMetodo{this, "fraMetodo", "Método de Envio"};
  ui::OptionButton optEnvio_Individual{this, "optEnvio_Individual",
                                       "Individual - Apenas RPS Selecionado"};
  ui::OptionButton optEnvio_Lote{this, "optEnvio_Lote",
                                 "Em Lote - Todos os RPS pendentes da Lista"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdEnviar_Lote{this, "cmdEnviar_Lote", "&Enviar RPS Selecionado"};
  ui::CommandButton cmdConsultar_Lote{this, "cmdConsultar_Lote",
                                      "&Consultar Situação Lote Prefeitura"};
  ui::CommandButton cmdRefreshGrid_NF{this, "cmdRefreshGrid_NF", "&Atualizar Grid"};
  ui::ReportControl rptNotas{this, "rptNotas"};
  ui::Label lblQtde{this, "lblQtde", "0 documentos encontrados..."};
  ui::TextBox txtRetorno{this, "txtRetorno"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  const std::string& standard() const { return standard_; }

  void RefreshGrid();
  void cmdEnviar_Lote_Click();
  void cmdConsultar_Lote_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  std::string branch() const;
  // Takes the next internal batch of the branch's series and writes the send marks (the
  // selected document, or every pending RPS), in one transaction, keeping in `before` what
  // the documents held; empty when nothing was sent.
  std::string mark_batch(const std::string& branch, bool one, const std::string& key,
                         std::vector<store::SavedMarks>& before);
  // The request, then the wait for its answer; the buttons are off meanwhile. When the
  // connector fails, the marks of a send go back to `before`.
  void request(const std::string& subject, const std::string& value, const std::string& site,
               const std::string& sending, const std::string& waiting,
               const std::vector<store::SavedMarks>* before);
  // 41 passes of a second; true when a return arrived.
  bool wait_for_returns(const std::string& progress, ReturnReport& report);
  void read_dsf_returns(std::string& result, ReturnReport& report);
  void enable_requests(bool enabled);

  std::string standard_;
};

}  // namespace invoicing::nfse
