// frmProduct_Techinical: one technical note of a product, to write or to read (title, text,
// the customer it applies to, whether it shows on that customer's sales orders, one picture and
// one attached file). Opened only by Cls_Product_Techinical::Show_Techinical, which sets the
// properties below before showing it; it saves through Save_Techinical.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_box.h"

namespace products {

class frmProduct_Techinical : public ui::Form {
 public:
  frmProduct_Techinical();

  void set_Anexo(const std::string& name);
  void set_AnexoFileTitle(const std::string& name) { anexo_title_ = name; }
  void set_Imagem(const std::string& name);
  void set_ImagemFileTitle(const std::string& name) { imagem_title_ = name; }
  void set_PermitSave(bool permit);
  void set_Prod_Pkey(const std::string& key);
  void set_Prte_Pkey(const std::string& key) { prte_pkey_ = key; }
  bool Saved() const { return saved_; }

  ui::Label Label1{this, "Label1", "Anexos do Produto"};
  ui::Label panProduto{this, "panProduto"};
  ui::TextBox txtTitulo{this, "txtTitulo"};
  ui::TextBox txtDescricaoTecnica{this, "txtDescricaoTecnica"};
  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::CheckBox chkShow_Vivi{this, "chkShow_Vivi",
                            "Exibir Anexo no Pedido de Venda (pedido deve ser pesonalizado)"};
  ui::Image imgImagemTecnica{this, "imgImagemTecnica"};
  ui::Label panImagem{this, "panImagem"};
  ui::CommandButton cmdImagemProcurar{this, "cmdImagemProcurar", "&Procurar"};
  ui::CommandButton cmdImagemExcluir{this, "cmdImagemExcluir", "&Excluir"};
  ui::CommandButton cmdImagemAmpliar{this, "cmdImagemAmpliar", "Ampliar"};
  ui::CommandButton cmdImagemSalvar{this, "cmdImagemSalvar", "Salvar"};
  ui::Label panAnexo{this, "panAnexo"};
  ui::CommandButton cmdAnexoProcurar{this, "cmdAnexoProcurar", "&Procurar"};
  ui::CommandButton cmdAnexoExcluir{this, "cmdAnexoExcluir", "&Excluir"};
  ui::CommandButton cmdAnexoSalvar{this, "cmdAnexoSalvar", "Salvar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cmdAnexoProcurar_Click();
  void cmdImagemProcurar_Click();
  void cmdAnexoExcluir_Click();
  void cmdImagemExcluir_Click();
  void cmdAnexoSalvar_Click();
  void cmdImagemSalvar_Click();
  void cmdImagemAmpliar_Click();
  void cmdSalvar_Click();
  void cmdSair_Click() { Unload(); }
  void perCustomer_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void save_to_disk(bool image);
  void show_stored_picture(const std::string& name);
  void image_buttons(bool has);

  std::string prod_pkey_, prte_pkey_;
  std::string anexo_title_, imagem_title_, anexo_path_, imagem_path_;
  std::string shown_copy_;  // the temporary copy of the stored picture on show
  bool permit_save_ = true;
  bool saved_ = false;
};

}  // namespace products
