-- The import declarations (DI, DSI, DA) of an outgoing item and their additions, as the NF-e
-- carries them for an imported item.
ALTER TABLE Fiscal_Document_Out_Item_DI
  ADD COLUMN IF NOT EXISTS ftdi_numero_di citext,
  ADD COLUMN IF NOT EXISTS ftdi_data_registro_di timestamp,
  ADD COLUMN IF NOT EXISTS ftdi_local_desembaraco citext,
  ADD COLUMN IF NOT EXISTS ftdi_uf_desembaraco citext,
  ADD COLUMN IF NOT EXISTS ftdi_data_desembaraco timestamp,
  ADD COLUMN IF NOT EXISTS ftdi_codigo_exportador citext,
  ADD COLUMN IF NOT EXISTS ftdi_vtrdi_id citext,
  ADD COLUMN IF NOT EXISTS ftdi_valor_AFRMM numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ftdi_tipo_intermedio smallint,
  ADD COLUMN IF NOT EXISTS ftdi_adquirente_cnpj citext,
  ADD COLUMN IF NOT EXISTS ftdi_adquirente_uf citext;
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_di_item
  ON Fiscal_Document_Out_Item_DI (ftdi_fiot_fkey);

ALTER TABLE Fiscal_Document_Out_Item_DI_Adicoes
  ADD COLUMN IF NOT EXISTS diad_sequencial_adicao integer,
  ADD COLUMN IF NOT EXISTS diad_numero_adicao numeric(19,4),
  ADD COLUMN IF NOT EXISTS diad_codigo_fabricante citext,
  ADD COLUMN IF NOT EXISTS diad_valor_desconto numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diad_numero_drawback citext;
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_di_adicoes_declaration
  ON Fiscal_Document_Out_Item_DI_Adicoes (diad_ftdi_fkey);

-- The international transport routes of an import declaration (the NF-e's code list); no
-- screen maintains them.
CREATE TABLE IF NOT EXISTS Via_Transporte_DI (
  vtrdi_id integer PRIMARY KEY,
  vtrdi_nome citext
);
INSERT INTO Via_Transporte_DI (vtrdi_id, vtrdi_nome) VALUES
  (1, 'Marítima'), (2, 'Fluvial'), (3, 'Lacustre'), (4, 'Aérea'), (5, 'Postal'),
  (6, 'Ferroviária'), (7, 'Rodoviária'), (8, 'Conduto / Rede Transmissão'),
  (9, 'Meios Próprios'), (10, 'Entrada / Saída ficta'), (11, 'Courier'), (12, 'Em mãos'),
  (13, 'Por reboque')
ON CONFLICT DO NOTHING;

-- The references of an outgoing item to the earlier inbound or outgoing items whose quantity
-- it takes; the pending quantity of an inbound item is read through its references.
ALTER TABLE Fiscal_Document_Out_Dependency
  ADD COLUMN IF NOT EXISTS fddp_fiot_fkey citext,
  ADD COLUMN IF NOT EXISTS fddp_qtde numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS fiscal_document_out_dependency_item
  ON Fiscal_Document_Out_Dependency (fddp_fiot_fkey);
CREATE INDEX IF NOT EXISTS fiscal_document_out_dependency_origin
  ON Fiscal_Document_Out_Dependency (fddp_origem_fiit_fkey);

-- The export details of an outgoing item: a drawback concession and the indirect-export group
-- (registration number, access key of the NF-e received for export, quantity exported).
CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Item_Exportacao (
  itexp_id citext PRIMARY KEY DEFAULT NEWID(),
  itexp_fiot_fkey citext,
  itexp_numero_drawback citext,
  itexp_expor_indireta_numero_registro citext,
  itexp_expor_indireta_chave_nfe_recebida citext,
  itexp_expor_indireta_qtde numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_exportacao_item
  ON Fiscal_Document_Out_Item_Exportacao (itexp_fiot_fkey);
