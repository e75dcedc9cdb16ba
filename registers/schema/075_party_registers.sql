-- Customer types, sectors, sales channels, order positions, the points programme and the
-- financial codes: the registers that keep them and the tables that point to them.

-- A delete of a row that rows of other tables still hold the key of is refused, as a foreign
-- key would refuse it, for tables whose referring columns belong to other areas (a real foreign
-- key there would also constrain how those areas insert). The first argument is the key
-- column; then pairs of table and column that refer to it. A pair whose table or column this
-- database does not have (an area not installed) is passed over. The error is the one the
-- server gives for a foreign key, so the shared error handler names the referring data.
CREATE OR REPLACE FUNCTION voq_refuse_referenced_delete() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  key_value text;
  ref_table text;
  ref_column text;
  ref_type text;
  used boolean;
  i integer := 1;
BEGIN
  EXECUTE format('SELECT ($1).%I::text', TG_ARGV[0]) INTO key_value USING OLD;
  IF key_value IS NULL THEN
    RETURN OLD;
  END IF;
  WHILE i + 1 <= TG_NARGS - 1 LOOP
    ref_table := lower(TG_ARGV[i]);
    ref_column := lower(TG_ARGV[i + 1]);
    SELECT c.udt_name INTO ref_type FROM information_schema.columns c
     WHERE c.table_schema = current_schema() AND c.table_name = ref_table
       AND c.column_name = ref_column;
    IF ref_type IS NOT NULL THEN
      EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %I = CAST($1 AS %I))',
                     ref_table, ref_column, ref_type)
        INTO used USING key_value;
      IF used THEN
        RAISE EXCEPTION USING
          ERRCODE = 'foreign_key_violation',
          MESSAGE = format('update or delete on table "%s" violates foreign key constraint "%s" on table "%s"',
                           lower(TG_TABLE_NAME), TG_NAME, ref_table);
      END IF;
    END IF;
    i := i + 2;
  END LOOP;
  RETURN OLD;
END;
$$;

-- Customer types: which fields the customer card requires of a customer of the type and where
-- such customers may be used. A new type starts with every switch off.
ALTER TABLE Customer_Type
  ADD COLUMN IF NOT EXISTS cuty_code citext,
  ADD COLUMN IF NOT EXISTS cuty_obrg_cnpj_cpf smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_ie_rg smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_adrr smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_city smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_stat smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_phon smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_ramo smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_canal smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_sell1 smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_sell2 smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_faturamento smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_pedido smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_orcamento smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_data_nasc smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_email_comerc smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_email_nfe smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_email_cobranca smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_obrg_cnpj_endereco smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cuty_lista_padrao integer DEFAULT 0;

CREATE TRIGGER customer_type_in_use BEFORE DELETE ON Customer_Type
  FOR EACH ROW EXECUTE FUNCTION voq_refuse_referenced_delete('cuty_pkey', 'Customer', 'cust_cuty_fkey');

-- Sectors (departments) of the company, keyed by company and a three-digit code.
CREATE TABLE Setores (
  sres_pkey citext PRIMARY KEY,
  sres_ente citext,
  sres_code citext,
  sres_desc citext
);

CREATE TRIGGER setores_in_use BEFORE DELETE ON Setores
  FOR EACH ROW EXECUTE FUNCTION voq_refuse_referenced_delete('sres_pkey', 'OS_Interna', 'osin_sres_fkey');

-- Sales (relationship) channels, keyed by the three-digit code alone; new budgets and orders
-- preselect the channel marked default.
CREATE TABLE Canais (
  cana_pkey citext PRIMARY KEY,
  cana_code citext,
  cana_desc citext,
  cana_memo citext,
  cana_default smallint NOT NULL DEFAULT 0
);

CREATE TRIGGER canais_in_use BEFORE DELETE ON Canais
  FOR EACH ROW EXECUTE FUNCTION voq_refuse_referenced_delete('cana_pkey',
    'Customer', 'cust_cana_fkey', 'Sell_Order', 'vivi_cana_fkey',
    'Sell_Order_Budget', 'sebu_cana_fkey');

-- The positions (stages) a sales order can be in; filled outside the system's forms.
CREATE TABLE QIX_Posicao_Pedidos (
  poped_id integer PRIMARY KEY,
  poped_codigo citext,
  poped_descricao citext
);

-- Beneficiaries of the points programme, keyed by a five-digit code. A CPF or a CNPJ belongs to
-- one beneficiary only.
CREATE TABLE Pontuacao_Beneficiarios (
  pobe_pkey citext PRIMARY KEY,
  pobe_code citext,
  pobe_nome citext,
  pobe_cpf citext,
  pobe_cnpj citext,
  pobe_cust_fkey citext REFERENCES Customer (cust_pkey),
  pobe_memo citext,
  pobe_email citext,
  pobe_telefone citext,
  pobe_tipo citext
);

CREATE UNIQUE INDEX pontuacao_beneficiarios_cpf ON Pontuacao_Beneficiarios (pobe_cpf)
  WHERE pobe_cpf IS NOT NULL AND pobe_cpf <> '';
CREATE UNIQUE INDEX pontuacao_beneficiarios_cnpj ON Pontuacao_Beneficiarios (pobe_cnpj)
  WHERE pobe_cnpj IS NOT NULL AND pobe_cnpj <> '';

CREATE TRIGGER pontuacao_beneficiarios_in_use BEFORE DELETE ON Pontuacao_Beneficiarios
  FOR EACH ROW EXECUTE FUNCTION voq_refuse_referenced_delete('pobe_pkey',
    'Sell_Order', 'vivi_pobe_fkey', 'Sell_Order_Budget', 'sebu_pobe_fkey',
    'Fiscal_Document_Out', 'fiou_pobe_fkey');

-- The points statement: the entries that invoices earn (with the item that earned them) and
-- the manual credits and debits; a beneficiary's balance is the sum of its points.
CREATE TABLE Pontuacao_Extrato (
  poex_pkey uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  poex_pobe_fkey citext NOT NULL REFERENCES Pontuacao_Beneficiarios (pobe_pkey),
  poex_data timestamp NOT NULL,
  poex_fiot_fkey citext,
  poex_historico citext,
  poex_pontuacao numeric(19,4) NOT NULL DEFAULT 0
);

CREATE INDEX pontuacao_extrato_beneficiario ON Pontuacao_Extrato (poex_pobe_fkey, poex_data);

-- Financial codes: the four operations on a title's values and the switches of its special
-- roles. The flags read as 1 = on.
ALTER TABLE Moviment_Finance_Type
  ADD COLUMN IF NOT EXISTS mofi_ente citext,
  ADD COLUMN IF NOT EXISTS mofi_prin_emissa smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_estorno smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_comissionado smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_comissionado_tipo citext,
  ADD COLUMN IF NOT EXISTS mofi_renegociacao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_liberacao_comissao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_devolucao_cheque smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_credito smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_estorno_fluxo_caixa smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_valo_nomina smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_valo_acresc smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_valo_descon smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_memo citext,
  ADD COLUMN IF NOT EXISTS mofi_valo_default numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_juros smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_multa smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_desconto smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_recibo_default smallint DEFAULT 0;

CREATE TRIGGER moviment_finance_type_in_use BEFORE DELETE ON Moviment_Finance_Type
  FOR EACH ROW EXECUTE FUNCTION voq_refuse_referenced_delete('mofi_pkey',
    'Account_ToReceive', 'tore_mofi_fkey', 'Account_ToPay', 'topa_mofi_fkey',
    'Account_ToReceive_Moviment', 'remo_mofi_fkey', 'Account_ToPay_Moviment', 'pamo_mofi_fkey',
    'Sell_Order', 'vivi_mofi_fkey', 'Sell_Order_Budget', 'sebu_mofi_fkey',
    'Account_Payment_Type', 'acpa_taxa_mofi_fkey', 'Account_Payment_Type', 'acpa_baixa_mofi_fkey',
    'Fiscal_Series', 'seri_cash_mofi_fkey');

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Customer_Type', 'cuty', 3, 'Tipos de Cliente', 0),
       ('setores', 'sres', 3, 'Setores', 0),
       ('Canais', 'cana', 3, 'Canais de Venda', 0),
       ('Pontuacao_Beneficiarios', 'pobe', 5, 'Beneficiários do Sistema de Pontuação', 0),
       ('Moviment_Finance_Type', 'mofi', 4, 'Códigos Financeiros', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
