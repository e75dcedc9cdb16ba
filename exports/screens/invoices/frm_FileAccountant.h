// frm_FileAccountant: the accounting-file export dialog ("Arquivo Contador"). The user picks
// the accounting package, the period, the kind of documents, the internal series and the
// folder; "Gerar Arquivo" hands them to the package's exporter, which writes the file, and the
// dialog tells what was written. The folder is kept per user between sessions.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"

namespace exports::invoices {

class frm_FileAccountant : public ui::Form {
 public:
  frm_FileAccountant();

  static constexpr const char* kSupersoft = "Supersoft  - SSFiscal Versão 5.9";
  static constexpr const char* kContimaticG5 = "Contimatic - G5 - Orbelin - 1.0.0.62 F";
  static constexpr const char* kContimaticAlt = "Contimatic - Alternativa";
  static constexpr const char* kModulos = "Módulos Zuzadevu Integrados";
  static constexpr const char* kAsplan = "Sistema Asplan";
  static constexpr const char* kNative = "Formato Nativo Voq Zuzadevu";

  ui::Frame fraSistema{this, "fraSistema", "Tipo de Arquivo"};
  ui::ComboBox cboSistema{this, "cboSistema"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::Label lblA{this, "lblA", "a"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Nota"};
  ui::OptionButton optAmbas{this, "optAmbas", "&Ambas"};
  ui::OptionButton OptSaida{this, "OptSaida", "&Saída"};
  ui::OptionButton optEntrada{this, "optEntrada", "&Entrada"};
  ui::Frame fraSerie{this, "fraSerie", "Série Interna"};
  ui::ComboBox cboSerie_Interna{this, "cboSerie_Interna"};
  ui::Frame fraPath{this, "fraPath", "Local de Geração dos Dados"};
  ui::Label panPath{this, "panPath"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "&Procurar..."};
  ui::CommandButton cmdMake_File{this, "cmdMake_File", "&Gerar Arquivo"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  void cboSistema_Click();
  void OptSaida_Click();
  void optEntrada_Click();
  void cmdBrowse_Click();
  void cmdMake_File_Click();
  void cmdClose_Click();

 protected:
  void Form_Load() override;

 private:
  std::string series() const;
  void native_file(const std::string& folder);
  void contimatic_g5(const std::string& folder);
  void modulos_file(const std::string& folder);
  void contimatic_alternative(const std::string& folder);
  void asplan_files(const std::string& folder);
  static std::string ask(const std::string& prompt, const std::string& proposed);
};

}  // namespace exports::invoices
