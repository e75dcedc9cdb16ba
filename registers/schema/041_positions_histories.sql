-- Title positions with the settings the title console and the cash flow obey, and the standard
-- texts of financial movements.
ALTER TABLE Account_Position
  ADD COLUMN IF NOT EXISTS acpo_ente citext,
  ADD COLUMN IF NOT EXISTS acpo_color integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpo_desconto_titulo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpo_agrupamento_isolado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpo_dias_fluxo integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpo_ignorar_fluxo smallint DEFAULT 0;

CREATE TABLE Historicos_Financeiros (
  hifn_pkey citext PRIMARY KEY,
  hifn_ente citext,
  hifn_code citext,
  hifn_desc citext,
  hifn_complemento citext,
  hifn_codigo_historico_contabil citext
);

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Account_Position', 'acpo', 3, 'Carteira de Títulos', 0),
       ('Historicos_Financeiros', 'hifn', 3, 'Históricos Financeiros', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
