// frmProduct_Foto: the two pictures of a product (small and large), kept whole as the bytes of
// their files: the user picks the product, loads a BMP or JPEG file into a slot or clears it,
// and saves. Opened from the menu command "CALL_Cadastro_Fotos_Produto" and by the order forms'
// photo buttons (code put in perProduto, then its look-up of kind 1).
#pragma once

#include <array>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"

namespace products {

class frmProduct_Foto : public ui::Form {
 public:
  frmProduct_Foto();

  static constexpr const char* kRemove = "EXCLUIR";

  const std::string& CurrentKey() const { return current_key_; }
  bool Sucess() const { return sucess_; }
  bool VoqSave();
  void cmdClose_Click();
  void cmdCancelar_Click();
  void perProduto_Search(std::string& key, bool& found, int mode);
  void cmdFoto_Abrir_Click(int index);
  void cmdFoto_Novo_Click(int index);

  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame GroupBox1{this, "GroupBox1"};
  std::array<ui::Panel, 2> panImage{{{this, "panImage"}, {this, "panImage"}}};
  std::array<ui::CommandButton, 2> cmdFoto_Novo{
      {{this, "cmdFoto_Novo", "Limpar"}, {this, "cmdFoto_Novo", "Limpar"}}};
  std::array<ui::CommandButton, 2> cmdFoto_Abrir{
      {{this, "cmdFoto_Abrir", "Abrir..."}, {this, "cmdFoto_Abrir", "Abrir..."}}};
  std::array<ui::CheckBox, 2> chkFoto_Redimensionar{
      {{this, "chkFoto_Redimensionar", " Redimensionar para caber na tela"},
       {this, "chkFoto_Redimensionar", " Redimensionar para caber na tela"}}};
  std::array<ui::Image, 2> imgFoto{{{this, "imgFoto"}, {this, "imgFoto"}}};
  std::array<ui::Label, 2> lblFoto_Dimensao{
      {{this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"},
       {this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"}}};
  ui::CommandButton cmdClose{this, "cmdClose", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void Load_Fotos(const std::string& key);
  void forget_choices();
  void remove_copies();

  std::string current_key_;
  std::string loaded_code_;  // the code shown when the product was loaded
  bool sucess_ = false;
  std::array<std::string, 2> copies_;  // temporary copies of the stored pictures on show
};

// The form, modally: empty (the menu command "CALL_Cadastro_Fotos_Produto"), or with the
// product of the code loaded (the order forms' photo buttons).
void show_product_photos(const std::string& product_code = {});

}  // namespace products
