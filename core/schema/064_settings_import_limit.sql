-- The largest file, in megabytes, the program reads from a user or a bank; a larger one is
-- refused before anything of it is read. A database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ARQUIVO_IMPORTACAO_LIMITE_MB', 'N', '32', 'Tamanho máximo (MB) de um arquivo importado: retornos e extratos bancários, contagens, ajustes, CSV, XML e pacotes de tabelas', 'VoqMarn')
ON CONFLICT DO NOTHING;
