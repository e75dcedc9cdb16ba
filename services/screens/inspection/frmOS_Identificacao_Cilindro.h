// frmOS_Identificacao_Cilindro, "Identificação dos Equipamentos": the gas cylinders a service
// order separated, one grid row per cylinder with the services marked for it, and the panel
// where the workshop records a cylinder's identity, part number, filling data, pressures,
// situation, the functional test of its leak detector and its check list, and saves them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "services/inspection/cylinder_store.h"

namespace services::inspection {

class frmOS_Identificacao_Cilindro : public ui::Form {
 public:
  enum Column {
    kcOK,
    kcCodigo,
    kcEquipamento,
    kcEnvase,
    kcPintura,
    kcEnsaio,
    kcCilindro,
    kcOsrt,
    kcOsrs,
    kcServico,
    kcAprovado,
    kcProduto,
    kcOser
  };

  frmOS_Identificacao_Cilindro();

  void VoqLoad(const std::string& sOser_Pkey);
  void Limpar_Campos();
  void rptIdent_SelectionChanged();
  void Carregar_Verificacoes(const std::string& part_number_key);
  void Aplicar_Perfil_Verificacoes();
  void Habilitar_Campos_Projeto(bool enabled);
  void cboFabricante_Click();
  void cboCodProjeto_Click();
  void cboAgenteExtintor_Click();
  void cboInstrumento_Click();
  void optAprovado_Click();
  void optNaoAprovado_Click();
  void txtNum_Cilindro_Validate(bool& Cancel);
  // The agent filled (C - B) against the agent quantity in kilograms.
  void Verifica_Qtde_Agente();
  void Buscar_Ultimo_Registro(const std::string& prod_pkey, const std::string& patrimonio,
                              const std::string& cilindro);
  void cmdBuscar_Click();
  void cmdSave_Click();
  void cmdPrint_Etiquetas_Click();
  void cmdPrint_Unico_Click();
  void cmdPrintCertificado_Click();
  void cmdPrintCertificado_Todos_Click();
  void Gravar_Identificacao();
  void cmdExcluir_Click();

  const std::string& order_key() const { return oser_pkey_; }
  const std::string& shown_unit() const { return unit_key_; }

  ui::Frame fraUnidades{this, "fraUnidades", "Cilindros Separados"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir Registro"};
  ui::ReportControl rptIdent{this, "rptIdent"};
  ui::ImageList imgColumn{this, "imgColumn"};

  ui::TabControl tabPainel{this, "tabPainel", 3};
  // Identification.
  ui::ComboBox cboFabricante{this, "cboFabricante"};
  ui::ComboBox cboFabricante_Cilindro{this, "cboFabricante_Cilindro"};
  ui::ComboBox cboCodProjeto{this, "cboCodProjeto"};
  ui::TextBox txtNum_Cilindro{this, "txtNum_Cilindro"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "Buscar"};
  ui::TextBox txtMesFabricacao{this, "txtMesFabricacao"};
  ui::TextBox txtAnoFabricacao{this, "txtAnoFabricacao"};
  ui::ComboBox cboAgenteExtintor{this, "cboAgenteExtintor"};
  ui::Label panUnidade{this, "panUnidade"};
  ui::Label panCapacidade{this, "panCapacidade"};
  ui::ComboBox cboNorma{this, "cboNorma"};
  ui::TextBox txtObsCilindro{this, "txtObsCilindro"};
  ui::NumericEdit txtPressao_Normal{this, "txtPressao_Normal"};
  ui::ComboBox cboPressao_Normal_UN{this, "cboPressao_Normal_UN"};
  ui::NumericEdit txtPressao_Teste{this, "txtPressao_Teste"};
  ui::ComboBox cboPressao_Teste_UN{this, "cboPressao_Teste_UN"};
  ui::TextBox txtMes_UltimoTeste{this, "txtMes_UltimoTeste"};
  ui::TextBox txtAno_UltimoTeste{this, "txtAno_UltimoTeste"};
  ui::OptionButton optAprovado{this, "optAprovado", "Aprovado"};
  ui::OptionButton optNaoAprovado{this, "optNaoAprovado", "Não Aprovado"};
  ui::ComboBox cboNaoConformidade{this, "cboNaoConformidade"};
  // Filling.
  ui::NumericEdit txtQtde_Agente_Lbs{this, "txtQtde_Agente_Lbs"};
  ui::NumericEdit txtQtde_Agente_Kg{this, "txtQtde_Agente_Kg"};
  ui::NumericEdit txtFaixa_Carregamento_Minima_Lbs{this, "txtFaixa_Carregamento_Minima_Lbs"};
  ui::NumericEdit txtFaixa_Carregamento_Minima_Kg{this, "txtFaixa_Carregamento_Minima_Kg"};
  ui::NumericEdit txtFaixa_Carregamento_Maxima_Lbs{this, "txtFaixa_Carregamento_Maxima_Lbs"};
  ui::NumericEdit txtFaixa_Carregamento_Maxima_Kg{this, "txtFaixa_Carregamento_Maxima_Kg"};
  ui::NumericEdit txtTemperatura_Envase{this, "txtTemperatura_Envase"};
  ui::NumericEdit txtPressao_Envase{this, "txtPressao_Envase"};
  ui::ComboBox cboPressao_Envase_UN{this, "cboPressao_Envase_UN"};
  ui::NumericEdit txtPressao_Corrigida{this, "txtPressao_Corrigida"};
  ui::ComboBox cboPressao_Corrigida_UN{this, "cboPressao_Corrigida_UN"};
  ui::TextBox txtOrigem_Gas{this, "txtOrigem_Gas"};
  ui::NumericEdit txtPeso_Vazio_Lbs{this, "txtPeso_Vazio_Lbs"};
  ui::NumericEdit txtPeso_Vazio_Kg{this, "txtPeso_Vazio_Kg"};
  ui::NumericEdit txtPeso_Vazio_Conexao{this, "txtPeso_Vazio_Conexao"};
  ui::NumericEdit txtPeso_Cheio_Conexao{this, "txtPeso_Cheio_Conexao"};
  ui::NumericEdit txtPeso_Cheio_Press_Sem_Conexao_Lbs{this, "txtPeso_Cheio_Press_Sem_Conexao_Lbs"};
  ui::NumericEdit txtPeso_Cheio_Press_Sem_Conexao_Kg{this, "txtPeso_Cheio_Press_Sem_Conexao_Kg"};
  ui::Label panQtde_Agente_Envazado{this, "panQtde_Agente_Envazado"};
  ui::Label lblMensagem{this, "lblMensagem"};
  // Functional test and checks.
  ui::ComboBox cboInstrumento{this, "cboInstrumento"};
  ui::Label panInstrumento_Modelo{this, "panInstrumento_Modelo"};
  ui::Label panInstrumento_Calibracao{this, "panInstrumento_Calibracao"};
  ui::Label panInstrumento_Serie{this, "panInstrumento_Serie"};
  ui::Label panInstrumento_Certificado{this, "panInstrumento_Certificado"};
  ui::Label panInstrumento_Validade{this, "panInstrumento_Validade"};
  ui::Frame fraTeste{this, "fraTeste", "Resultado do Teste"};
  ui::OptionButton optTeste_Conforme{this, "optTeste_Conforme", "Conforme"};
  ui::OptionButton optTeste_Nao_Conforme{this, "optTeste_Nao_Conforme", "Não Conforme"};
  ui::DatePicker dtpData_Aprovacao{this, "dtpData_Aprovacao"};
  ui::DatePicker dtpHora_Aprovacao{this, "dtpHora_Aprovacao"};
  ui::ComboBox cboOperador{this, "cboOperador"};
  ui::ReportControl rptVerificacoes{this, "rptVerificacoes"};

  ui::Label lblEtiquetas{this, "lblEtiquetas", "Etiquetas de Identificação:"};
  ui::CommandButton cmdPrint_Etiquetas{this, "cmdPrint_Etiquetas", "Imprimir Todas"};
  ui::CommandButton cmdPrint_Unico{this, "cmdPrint_Unico", "Imprimir Apenas o Selecionado"};
  ui::CommandButton cmdPrintCertificado{this, "cmdPrintCertificado", "Certificado Selecionado"};
  ui::CommandButton cmdPrintCertificado_Todos{this, "cmdPrintCertificado_Todos",
                                              "Certificado Todos"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar (F2)"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void connect();
  void fill_grid();
  void show_cylinder(const Cylinder& y, const ui::ReportRecord& record);
  Cylinder panel() const;
  std::vector<ui::NumericEdit*> design_numbers();

  std::string oser_pkey_, cust_pkey_;
  std::string unit_key_;
  std::optional<vb::DateTime> calibration_date_;  // the detector's calibration in force
  bool filling_ = false;
};

void open_cylinder_identification(const std::string& oser_pkey);

}  // namespace services::inspection
