// frm_Fiscal_Document_In_SPED ("SPED - Livro Fiscal de Entrada - Auditoria Fiscal"): the fiscal
// audit of one inbound document before it goes into the fiscal bookkeeping. It shows the
// header, the emitter and one grid row per item with the ICMS, IPI, PIS and COFINS the company
// credits on it, one tax at a time; the auditor corrects codes, bases, rates, credits and the
// products' NCM, marks the document validated and saves it all in one transaction.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/format.h"
#include "purchasing/inbound/audit/audit_references.h"
#include "purchasing/inbound/audit/audit_validation.h"

namespace purchasing::audit {

// The columns of the audit grid, addressed by index.
enum AuditColumn : int {
  kMark = 0,
  kValidacao = 1,
  kMovimento = 2,
  kCfop = 3,
  kCodigo = 4,
  kDescricao = 5,
  kNcm = 6,
  kUn = 7,
  kQtde = 8,
  kUnitario = 9,
  kTotal = 10,
  kOrig = 11,
  kIcmsCst = 12,
  kIcmsBase = 13,  // base, rate and credit follow one another in every tax group
  kIpiCst = 16,
  kIpiBase = 17,
  kPisCst = 20,
  kPisBase = 21,
  kCofinsCst = 24,
  kCofinsBase = 25,
  kFiitPkey = 28,
  kAvisosIpi = 29,
  kAvisosIcms = 30,
  kAvisosPis = 31,
  kAvisosCofins = 32,
  kAvisosItem = 33,
  kAuditColumns = 34,
};

class frm_Fiscal_Document_In_SPED : public ui::Form {
 public:
  frm_Fiscal_Document_In_SPED();

  void VoqLoad(const std::string& fiin_pkey);
  void Carrega_Endereco_Emitente(const std::string& cust_pkey, const std::string& dist_pkey);
  void show_emitter(const std::optional<EmitterAddress>& address);
  bool Existe_Item_Marcado();
  void Exibe_Colunas_Imposto(int tab);
  void Arredonda_Linha(int row);
  // `texts`: the formatted texts of a pass over many rows, kept across them.
  void Formata_Linha(int row, vb::FormatCache* texts = nullptr);
  void Calcula_Totais();
  void Recalcular_Tributos(bool icms, bool ipi, bool pis, bool cofins);
  void Aplicar_Aliquota_Simples();
  void cmdRecalcular_Click();
  void cmdAplicarSimples_Click();
  void cboOptanteSimples_Click();
  void Validar_Nota();
  void Exibe_Validacao();
  void Monta_Grid_Validacao();
  void cmdValidar_Click();
  void chkValidada_Click();
  const std::vector<std::string>& Avisos_Nota() const { return colAvisos_Nota; }
  void cmdAlterar_Click();
  void cmdAlterarEmitente_Click();
  void cmdDet_Produto_Click();
  void cmdDetalhes_Click();
  void cmdNFE_ImportXML_Click();
  void Carregar_Notas_Referenciadas(const std::string& fiin_pkey);
  void cmdRef_Procurar_Click();
  void cmdRef_Limpar_Click();
  void Monta_Grid_C110();
  // The document's stored links, as the load read them.
  void Carrega_C110(const std::vector<LinkedInfo>& linked);
  void per0450_Search(std::string& key, bool& found, int mode);
  void cmdAdicionar_C110_Click();
  void cmdRemover_C110_Click();
  void cmdSalvar_Click();
  void cmdCancelar_Click();

  // The document shown and its total, cut to two decimals.
  const std::string& Fiin_Pkey() const { return sFiin_Pkey; }
  double Valor_Nota() const { return dValor_Nota; }
  const std::string& UF_Emitente() const { return sUF_Emitente; }

  ui::Label panTipoEmitente{this, "panTipoEmitente"};
  ui::Label panEmitente{this, "panEmitente"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detahar"};
  ui::CommandButton cmdAlterarEmitente{this, "cmdAlterarEmitente", "Alterar Emitente"};
  ui::Label panNumero{this, "panNumero"};
  ui::TextBox txtSerie{this, "txtSerie"};
  ui::ComboBox cboModelo{this, "cboModelo"};
  ui::TabControl tabControl_Nota{this, "tabControl_Nota", 4};
  // Tributos
  ui::CommandButton cmdRecalcular{this, "cmdRecalcular", "Recalcular Baseado no Tipo de Movimento"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "Alterar Tipo de Movimento"};
  ui::CommandButton cmdDet_Produto{this, "cmdDet_Produto", "Detalhar Produto"};
  ui::TabControl tabImpostos{this, "tabImpostos", 4};
  ui::ComboBox cboOptanteSimples{this, "cboOptanteSimples"};
  ui::TextBox txtAliquota_Simples{this, "txtAliquota_Simples"};
  ui::Label lblPercent{this, "lblPercent", "%"};
  ui::CommandButton cmdAplicarSimples{this, "cmdAplicarSimples", "Aplicar Alíquota"};
  ui::ReportControl rptImpostos{this, "rptImpostos"};
  // Outras Informações da Nota
  ui::Frame fraReferenciada{this, "fraReferenciada",
                            "Nota Fiscal Referenciada - SPED Registro C113"};
  ui::ReportControl rptNota_Referenciada{this, "rptNota_Referenciada"};
  ui::CommandButton cmdRef_Procurar{this, "cmdRef_Procurar", "&Referenciar"};
  ui::CommandButton cmdRef_Limpar{this, "cmdRef_Limpar", "&Limpar"};
  ui::Frame fraNFE{this, "fraNFE", "NFe - Nota Fiscal Eletrônica"};
  ui::TextBox txtNFE_Chave_Acesso{this, "txtNFE_Chave_Acesso"};
  ui::TextBox txtNFE_Protocolo{this, "txtNFE_Protocolo"};
  ui::Label panNFE_XML_File{this, "panNFE_XML_File"};
  ui::CommandButton cmdNFE_ImportXML{this, "cmdNFE_ImportXML", "Anexar"};
  ui::CommonDialog CommonDialog{this, "CommonDialog"};
  // Dados do Emitente
  ui::Frame fraEndereco{this, "fraEndereco", " Endereço Comercial (Faturamento)"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtComplemento{this, "txtComplemento"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::TextBox txtCEP{this, "txtCEP"};
  ui::TextBox txtPais{this, "txtPais"};
  ui::Frame fraDocumentos{this, "fraDocumentos", "Documentos"};
  ui::TextBox txtDocu_01{this, "txtDocu_01"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtDocu_03{this, "txtDocu_03"};
  ui::TextBox txtSuframa{this, "txtSuframa"};
  ui::Frame fraPessoa{this, "fraPessoa", "Pessoa"};
  ui::OptionButton optPessoa_Fisica{this, "optPessoa_Fisica", "Física"};
  ui::OptionButton optPessoa_Juridica{this, "optPessoa_Juridica", "Jurídica"};
  ui::CommandButton cmdDetalhesEmitente{this, "cmdDetalhesEmitente", "Detahar Emitente"};
  // Informações Complementares
  ui::Frame fraMemo{this, "fraMemo", "Informações Complementares"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Frame fraC110{this, "fraC110", "SPED Registro C110"};
  ui::ReportControl rptC110{this, "rptC110"};
  ui::CodeDescription per0450{this, "per0450"};
  ui::TextBox txtC110_Complemento{this, "txtC110_Complemento"};
  ui::CommandButton cmdAdicionar_C110{this, "cmdAdicionar_C110", "&Adicionar"};
  ui::CommandButton cmdRemover_C110{this, "cmdRemover_C110", "&Remover"};
  // Under the tabs
  ui::Frame fraValidacao{this, "fraValidacao", "Resultado da Validação da Nota Fiscal"};
  ui::ReportControl rptValidacao{this, "rptValidacao"};
  // Bottom row
  ui::CommandButton cmdValidar{this, "cmdValidar", "Validar Nota Fiscal"};
  ui::CheckBox chkValidada{
      this, "chkValidada",
      "Esta Nota Fiscal está validada e auditada em relação aos lançamentos fiscais"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar Escrituração"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void build_grid();
  void add_c110_row(const struct LinkedInfo& info);
  void add_item_row(const struct AuditItem& item, vb::FormatCache& texts);
  // The validation with the item facts the load read along with the items (none: read them).
  void show_head(const AuditDocument& document);
  // The rows as the validation reads them, from the grid.
  std::vector<RowInput> row_inputs();
  void validate(const AuditDocument* loaded, const ValidationFacts& facts,
                const std::vector<RowInput>& rows);
  void show_references(const std::vector<ReferenceRow>& rows);
  void rptImpostos_ValueChanging(ui::ReportRecordItem& item, int column, vb::Variant& value,
                                 bool& cancel);
  bool check_ncm(ui::ReportRecord& record, vb::Variant& value);
  bool check_amount(ui::ReportRecord& record, int column, vb::Variant& value);
  int row_of(const ui::ReportRecord& record) const;
  // The item key of the first selected row; empty when none is selected.
  std::string current_item() const;

  std::string sFiin_Pkey;
  bool bCarregando = false;
  bool bTotalizando = false;
  std::string sCust_Pkey;
  std::string sDist_Pkey;
  std::vector<std::string> colAvisos_Nota;
  double dValor_Nota = 0;
  std::string sUF_Emitente;
  std::string fingerprint_;
  // NCMs typed on the grid, by item key: written with the audit's save.
  std::map<std::string, std::string> ncm_changes_;
  // The messages of each item row by record position, from the last validation.
  std::vector<RowMessages> messages_;
};

}  // namespace purchasing::audit
