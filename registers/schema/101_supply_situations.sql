-- Supply situations of suppliers ("Situação de Fornecimento").
CREATE TABLE IF NOT EXISTS Situacao_Fornecimento (
  sitfo_id citext PRIMARY KEY,
  sitfo_codigo citext,
  sitfo_nome citext
);
