// frm_Fiscal_Document_In_XML_Inter: "Importar XML Inter x Filial", which finds an authorised
// outbound NF-e of another company database of the installation (by branch, series and
// number) and writes its stored XML into a file of the temporary folder, for the import form
// to stage like a file chosen on disk. The other database is opened with the connection its
// own entry of the installation's database list gives; nothing is written to any database.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace purchasing::xml_import {

class frm_Fiscal_Document_In_XML_Inter : public ui::Form {
 public:
  frm_Fiscal_Document_In_XML_Inter();
  ~frm_Fiscal_Document_In_XML_Inter() override;

  bool Success() const { return success_; }
  const std::string& XML() const { return xml_path_; }
  const std::string& XML_Nome() const { return xml_name_; }
  // Writes the document's stored XML into `folder`; false when it has none.
  bool Get_XML_File_Local(const std::string& document_key, const std::string& folder);

  void cboDatabase_Click();
  void cboFilial_Click();
  void cmdLocalizar_Click();
  void cmdImportar_Click();
  void cmdFechar_Click();

  ui::ComboBox cboDatabase{this, "cboDatabase"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::NumericEdit VoqNumeric_Nota{this, "VoqNumeric_Nota", 0};
  ui::CommandButton cmdLocalizar{this, "cmdLocalizar", "Localizar Nota Fiscal"};
  ui::Frame grpLabel{this, "grpLabel", "Dados do Documento"};
  ui::TextBox txtChave_Acesso{this, "txtChave_Acesso"};
  ui::TextBox txtEmissao{this, "txtEmissao"};
  ui::TextBox txtTotal{this, "txtTotal"};
  ui::TextBox txtRazao_Social{this, "txtRazao_Social"};
  ui::TextBox txtCPF_CNPJ{this, "txtCPF_CNPJ"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtEndereco_Numero{this, "txtEndereco_Numero"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::TextBox txtUF{this, "txtUF"};
  ui::TextBox txtCEP{this, "txtCEP"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "Carregar XML"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::vector<db::ConnectionParams> databases_;  // per entry of cboDatabase
  std::vector<std::string> branch_codes_, series_keys_;
  std::unique_ptr<db::Connection> other_;
  std::string document_key_;
  std::string xml_path_, xml_name_;
  bool success_ = false;
};

}  // namespace purchasing::xml_import
