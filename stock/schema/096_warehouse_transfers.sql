-- Warehouse transfer requests: one row per line of a transfer posted while transfers need the
-- receiving side's approval. A request is open while stral_data_baixa is NULL; accepting it
-- posts its movement pair (stral_chave_transferencia), refusing it only settles it.
CREATE TABLE IF NOT EXISTS Solicitacao_Transferencia_Almoxarifado (
  stral_id bigint PRIMARY KEY,
  stral_documento citext,
  stral_data_emissao timestamp,
  stral_entrada_moty_fkey citext,
  stral_saida_moty_fkey citext,
  stral_prod_fkey citext,
  stral_origem_almx_fkey citext,
  stral_destino_almx_fkey citext,
  stral_lote_numero citext,
  stral_quantidade numeric(19,4),
  stral_custo numeric(19,4),
  stral_solicitante_cuse_fkey citext,
  stral_solicitante_observacoes citext,
  stral_solicitante_observacoes_doc citext,
  stral_destinatario_cuse_fkey citext,
  stral_destinatario_observacoes citext,
  stral_data_baixa timestamp,
  stral_baixa_cuse_fkey citext,
  stral_chave_transferencia citext
);
CREATE INDEX IF NOT EXISTS solicitacao_transferencia_documento
  ON Solicitacao_Transferencia_Almoxarifado (stral_documento);
CREATE INDEX IF NOT EXISTS solicitacao_transferencia_destino_aberta
  ON Solicitacao_Transferencia_Almoxarifado (stral_destino_almx_fkey, stral_data_emissao)
  WHERE stral_data_baixa IS NULL;
CREATE INDEX IF NOT EXISTS solicitacao_transferencia_origem_aberta
  ON Solicitacao_Transferencia_Almoxarifado (stral_origem_almx_fkey, stral_prod_fkey)
  WHERE stral_data_baixa IS NULL;

-- The users admitted to transfer out of a warehouse; a warehouse without rows is open to all.
CREATE TABLE IF NOT EXISTS Almoxarifados_Transferencia_Usuario (
  altru_almx_fkey citext NOT NULL,
  altru_cuse_fkey citext NOT NULL,
  PRIMARY KEY (altru_almx_fkey, altru_cuse_fkey)
);
