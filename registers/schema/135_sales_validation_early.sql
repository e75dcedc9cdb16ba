-- Registers the pre-save checks of budgets and orders read, with the columns known so far:
-- the users a movement type is restricted to, the freight modes restricted in orders, the
-- transport profiles, and the customer's limit for post-dated cheques.
CREATE TABLE IF NOT EXISTS Moviment_Type_User (
  mtyu_moty_fkey citext,
  mtyu_cuse_fkey citext,
  mtyu_pedido smallint DEFAULT 0
);
CREATE INDEX IF NOT EXISTS moviment_type_user_type ON Moviment_Type_User (mtyu_moty_fkey);
CREATE TABLE IF NOT EXISTS sped_tipo_frete (
  stfrt_sigla citext PRIMARY KEY,
  stfrt_nome citext,
  stfrt_uso_restrito_pv smallint DEFAULT 0
);
CREATE TABLE IF NOT EXISTS Perfil_Transporte (
  ptran_id citext PRIMARY KEY,
  ptran_transp_redesp_obrigatoria smallint DEFAULT 0
);
ALTER TABLE Customer_Credit_Control
  ADD COLUMN IF NOT EXISTS ccrc_limite_cheque_pre numeric(19,4) DEFAULT 0;
