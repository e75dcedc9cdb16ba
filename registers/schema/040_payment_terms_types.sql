-- Payment types and payment terms with their instalments and their maximum product discounts
-- per fiscal series. The kinds of a payment type are exclusive: the register writes at most one.
ALTER TABLE Account_Payment_Type
  ADD COLUMN IF NOT EXISTS acpa_sigla citext,
  ADD COLUMN IF NOT EXISTS acpa_dias_compensacao integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_embute_compensacao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_taxa_percentual numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_taxa_mofi_fkey citext,
  ADD COLUMN IF NOT EXISTS acpa_tipo_uso smallint,
  ADD COLUMN IF NOT EXISTS acpa_cafl_fkey citext,
  ADD COLUMN IF NOT EXISTS acpa_inativo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_uso_consumidor smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_cheque_pre smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_carteira smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_cobr_bancaria smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_dinheiro smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_cheque_av smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_tipo_uso_pagar_receber smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_print_promissoria smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_taxa_dist_fkey citext,
  ADD COLUMN IF NOT EXISTS acpa_taxa_cafl_fkey citext,
  ADD COLUMN IF NOT EXISTS acpa_baixa_mofi_fkey citext,
  ADD COLUMN IF NOT EXISTS acpa_crca_fkey citext,
  ADD COLUMN IF NOT EXISTS acpa_acerto_digitado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS acpa_nf_vista smallint DEFAULT 0;

ALTER TABLE Moviment_Finance_Type
  ADD COLUMN IF NOT EXISTS mofi_code citext,
  ADD COLUMN IF NOT EXISTS mofi_desc citext;

ALTER TABLE installmenting
  ADD COLUMN IF NOT EXISTS tall_ente citext,
  ADD COLUMN IF NOT EXISTS tall_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS tall_util_day integer,
  ADD COLUMN IF NOT EXISTS tall_memo citext,
  ADD COLUMN IF NOT EXISTS tall_seri citext,
  ADD COLUMN IF NOT EXISTS tall_security smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tall_discount numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tall_acrescimo_preco_perc numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tall_desvio citext,
  ADD COLUMN IF NOT EXISTS tall_embutir_ipi_parcela_1 smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tall_embutir_icmsst_parcela_1 smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tall_embutir_frete_parcela_1 smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tall_inativo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tall_acpa_fkey citext REFERENCES Account_Payment_Type (acpa_pkey),
  ADD COLUMN IF NOT EXISTS tall_expo_date timestamp,
  ADD COLUMN IF NOT EXISTS tall_disponivel_vendas smallint DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tall_habilitado_adiantamento smallint DEFAULT 0;

-- The instalments of a term; the term cannot go while it has them.
CREATE TABLE Installmenting_Day (
  tald_pkey citext PRIMARY KEY,
  tald_tall_fkey citext NOT NULL REFERENCES installmenting (tall_pkey),
  tald_sequ citext,
  tald_days numeric(19,4) DEFAULT 0,
  tald_perc numeric(19,4) DEFAULT 0,
  tald_incr numeric(19,4) DEFAULT 0,
  tald_ipi smallint DEFAULT 0,
  tald_icms_st smallint DEFAULT 0,
  tald_acpa_fkey citext
);
CREATE INDEX installmenting_day_tall ON Installmenting_Day (tald_tall_fkey);

-- The maximum discount on a product per fiscal series of a term: one row per series.
CREATE TABLE Installmenting_Fiscal_Series (
  tase_tall_fkey citext NOT NULL REFERENCES installmenting (tall_pkey),
  tase_seri_fkey citext NOT NULL,
  tase_discount numeric(19,4) DEFAULT 0,
  PRIMARY KEY (tase_tall_fkey, tase_seri_fkey)
);

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Installmenting', 'tall', 4, 'Condições de Pagamento', 0),
       ('Installmenting_Day', 'tald', 0, 'Parcelas das Condições de Pagamento', 0),
       ('Installmenting_Fiscal_Series', 'tase', 0, 'Descontos por Série', 0),
       ('Account_Payment_Type', 'acpa', 3, 'Tipos de Pagamentos', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
