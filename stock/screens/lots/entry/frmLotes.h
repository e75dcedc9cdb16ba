// frmLotes ("Identificação de Lotes, Corridas ou Números de Série"): the lots, heats or serial
// numbers of the items of one stock-moving origin (a kardex row, an outgoing or inbound
// document, the consumed components or the produced item of a production posting, a sales
// order). Lots are added and removed one at a time, each saved at once; square-metre exits cut
// from a wider lot book the leftover strip into a return lot.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace stock::lots {

class frmLotes : public ui::Form {
 public:
  frmLotes();

  // Exactly one key is expected; the kardex key wins over the outgoing document, the inbound
  // document, the consumed components, the produced item and the sales order, in that order.
  void VoqLoad(const std::string& sFiou_Pkey, const std::string& sFiin_Pkey,
               const std::string& sFILHOS_Prom_Pkey, const std::string& sPAI_Prom_Pkey,
               const std::string& sKard_Pkey, const std::string& sVivi_PKey);

  void Carregar_Lotes(const std::string& sKard_Pkey, const std::string& sSeli_Pkey);
  void Configurar_Grid_Lotes();
  bool Lote_Ja_Listado(const std::string& sLote);
  void Atualizar_Lote_Retorno();
  double Somar_Qtde_Lotes();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdLoteBrowse_Click();
  void cmdAutomatico_Click();
  void Mostrar_Ultimo_Lote_Automatico();

  const std::string& sEntrada_Saida() const { return sEntrada_Saida_; }
  const std::string& sLote_Retorno() const { return sLote_Retorno_; }
  double dRetorno_M2() const { return dRetorno_M2_; }
  // Sets the lot picked for an exit, as the lot search does.
  void pick_lot(const std::string& numero, double comprimento, double largura);

  ui::Frame grpAutomatico{this, "grpAutomatico", "Geração Automática"};
  ui::CommandButton cmdAutomatico{this, "cmdAutomatico", "&Gerar Lotes Automáticos"};
  ui::Panel panUltimoLote{this, "panUltimoLote"};
  ui::Panel panDocOrigem{this, "panDocOrigem"};
  ui::Label lblInstrucao{this, "lblInstrucao"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CheckBox chkCertificado{
      this, "chkCertificado",
      "A Nota Fiscal de Entrada possui Certificado de Qualidade atrelado a ela."};

  ui::Frame grpEntrada{this, "grpEntrada", "Entrada"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::TextBox txtLote{this, "txtLote"};
  ui::DatePicker dtpValidade{this, "dtpValidade"};
  ui::NumericEdit txtEntrada_Comprimento{this, "txtEntrada_Comprimento", 6};
  ui::NumericEdit txtEntrada_Largura{this, "txtEntrada_Largura", 6};
  ui::TextBox txtLocalizacao{this, "txtLocalizacao"};

  ui::Frame grpSaida{this, "grpSaida", "Saída"};
  ui::Panel panLote{this, "panLote"};
  ui::CommandButton cmdLoteBrowse{this, "cmdLoteBrowse", "Selecionar"};
  ui::NumericEdit txtSaida_Comprimento{this, "txtSaida_Comprimento", 6};
  ui::NumericEdit txtSaida_Largura{this, "txtSaida_Largura", 6};
  ui::Label lblLabel_Lote_Retorno{this, "lblLabel_Lote_Retorno", "Lote de Retorno:"};
  ui::Label lblNumero_Lote_Retorno{this, "lblNumero_Lote_Retorno", "N/A"};
  ui::Label lblLote_Retorno{this, "lblLote_Retorno", "C 0,00 x L 0,00 = 0,00 M2"};

  ui::TextBox txtLocalizar{this, "txtLocalizar"};
  ui::ReportControl rptLotes{this, "rptLotes"};
  ui::CommandButton cmdEtiquetas{this, "cmdEtiquetas", "Etiquetas"};
  ui::NumericEdit txtQtde{this, "txtQtde", 6};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  struct Selected {
    bool item = false;
    double qtde = 0;
    std::string prod, kard, fiit, seli, almx;
  };
  Selected selected_item() const;
  void rptItens_SelectionChanged();
  void dimensions_changed(bool exit);
  void txtLocalizar_Change();
  void chkCertificado_Click();
  void task(const std::string& instruction, const std::string& content);
  void square_metre_pieces();
  void after_generation(int posted);
  void production_offer(const std::string& lote, double comprimento, double largura,
                        const vb::DateTime& data);

  std::string sEntrada_Saida_;
  std::string sFiin_Pkey_, sFILHOS_Prom_Pkey_, sPAI_Prom_Pkey_, sVivi_PKey_;
  bool bCarregando_ = false;
  double dLote_Comprimento_ = 0, dLote_Largura_ = 0;
  std::string sLote_Retorno_;
  double dRetorno_Comprimento_ = 0, dRetorno_Largura_ = 0, dRetorno_M2_ = 0;
};

// Installs the lot form as what the invoice viewer and the production order form open.
void install_lot_entry_form();

}  // namespace stock::lots
