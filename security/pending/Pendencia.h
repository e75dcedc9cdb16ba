// Pendencia: one point of a check that a form hands to Cls_Security, either waiting for a
// release by a holder of a directive or simply not permitted. The status texts and image keys
// are those the pending dialog shows for each kind.
#pragma once

#include <string>
#include <string_view>

// The kinds callers pass.
enum Especie_Pendencia : int {
  Especie_Autorizacao = 1,    // waits for a release; recorded as an item of the event
  Especie_Nao_Permitido = 2,  // not permitted; never recorded, blocks the release
};

struct Pendencia {
  std::string Descricao;
  int Especie = Especie_Nao_Permitido;
  std::string Funcao_Liberacao;  // directive the releasing user must hold; may be blank
  std::string Campo;             // the name of the form's control the item is about; may be blank

  // Only a release item can be released; any other kind blocks the request.
  bool waits_for_release() const { return Especie == Especie_Autorizacao; }
  // "Autorização Pendente" or "Não Permitido".
  std::string_view status_text() const;
  // The row image: "Autorizar" or "Critico".
  std::string_view image_key() const;
};
