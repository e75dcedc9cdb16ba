-- Releases of goods from quarantine: one row per released quantity of a lot, naming the
-- inbound item or the production movement it came in by.
CREATE TABLE IF NOT EXISTS Historico_Quarentena (
  hsqr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  hsqr_datetime timestamp DEFAULT GETDATE(),
  hsqr_fiit_fkey citext,
  hsqr_prom_fkey citext,
  hsqr_lote citext,
  hsqr_qtde numeric(19,6),
  hsqr_login_cuse_fkey citext,
  hsqr_liberacao_cuse_fkey citext
);
CREATE INDEX IF NOT EXISTS historico_quarentena_item ON Historico_Quarentena (hsqr_fiit_fkey);
CREATE INDEX IF NOT EXISTS historico_quarentena_production ON Historico_Quarentena (hsqr_prom_fkey);
CREATE INDEX IF NOT EXISTS kardex_lote_inbound_item ON Kardex_Lote (klot_fiit_fkey);
CREATE INDEX IF NOT EXISTS kardex_lote_production ON Kardex_Lote (klot_prom_fkey);
