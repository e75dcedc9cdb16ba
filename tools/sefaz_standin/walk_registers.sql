-- Registers for a walk through the NF-e by hand on a fresh install, whose register forms are
-- not all built yet: two products with their NCM, a contributor in Rio de Janeiro, a consumer
-- in Minas Gerais, a supplier in Paraná (for the goods return), a carrier, the sale and return
-- movement types the manual document offers, and the NF-e (1) and NFC-e (65) series of branch
-- 001. Everything else (the branch, the NF-e settings, the documents) is done through the menus.
--   psql -d voqmarn -f walk_registers.sql
INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('F1', '1', 'FABRICAÇÃO PRÓPRIA')
ON CONFLICT DO NOTHING;
INSERT INTO FamilyL1 (fal1_pkey, fal1_code, fal1_desc) VALUES ('FA1', '1', 'VESTUÁRIO')
ON CONFLICT DO NOTHING;
INSERT INTO FamilyL2 (fal2_pkey, fal2_fal1_fkey, fal2_code, fal2_desc)
VALUES ('FA2', 'FA1', '1', 'ROUPAS') ON CONFLICT DO NOTHING;
INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_code, fal3_desc)
VALUES ('FA3', 'FA2', '1', 'PEÇAS') ON CONFLICT DO NOTHING;
INSERT INTO Product (prod_pkey, prod_code, prod_desc, prod_fisc_clas, prod_unit, prod_sell_price,
                     prod_trib_situ_a, prod_trib_situ, prod_fact_fkey, prod_fal3_fkey, prod_bar__code)
VALUES ('P1', 'P1', 'Camiseta algodão', '61091000', 'UN', 100, '0', '00', 'F1', 'FA3', '1001'),
       ('P2', 'P2', 'Calça jeans', '62034200', 'UN', 250, '0', '00', 'F1', 'FA3', '1002')
ON CONFLICT (prod_pkey) DO UPDATE SET prod_fact_fkey = 'F1', prod_fal3_fkey = 'FA3',
  prod_bar__code = EXCLUDED.prod_bar__code;

INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_is___ente, cust_docu_01,
                      cust_docu_02, cust_adrr, cust_numb, cust_neib, cust_city, cust_stat,
                      cust_zip, cust_coun, cust_consumidor_final, cust_email_nfe)
VALUES ('01000010', '000010', 'LOJA CARIOCA LTDA', 'LOJA CARIOCA', 1, '33000167000101',
        '86395150', 'Rua do Ouvidor', '45', 'Centro', 'Rio de Janeiro', 'RJ', '20040-030',
        'BRASIL', 0, 'compras@lojacarioca.com.br'),
       ('01000011', '000011', 'MARIA DA SILVA', 'MARIA', 0, '52998224725', '',
        'Rua da Bahia', '1200', 'Centro', 'Belo Horizonte', 'MG', '30160-011', 'BRASIL', 1,
        'maria@exemplo.com.br')
ON CONFLICT DO NOTHING;

INSERT INTO Distributor (dist_pkey, dist_is___ente, dist_code, dist_desc, dist_alia, dist_docu_01, dist_docu_02,
                         dist_adrr, dist_numb, dist_neib, dist_city, dist_stat, dist_zip, dist_coun)
VALUES ('01000001', 1, '000001', 'FORNECEDORA PARANAENSE LTDA', 'FORNECEDORA PR', '76535764000143',
        '1234567850', 'Rua XV de Novembro', '700', 'Centro', 'Curitiba', 'PR', '80020-310', 'BRASIL')
ON CONFLICT DO NOTHING;

INSERT INTO Carrier (carr_pkey, carr_desc, carr_is___ente, carr_docu_01, carr_docu_02, carr_adrr,
                     carr_numb, carr_neib, carr_city, carr_stat, carr_zip, carr_coun)
VALUES ('T1', 'TRANSPORTES RAPIDOS LTDA', 1, '60701190000104', '110042490114', 'Av. Brasil',
        '500', 'Centro', 'São Paulo', 'SP', '01002-000', 'BRASIL')
ON CONFLICT DO NOTHING;

INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_gera_nota,
                           moty_inclusao_manual, moty_calc_icms, moty_calc_subst_trib,
                           moty_calc_ipi, moty_calc_pis, moty_calc_cofins, moty_cfop_code,
                           moty_cfop_oust, moty_cfop_ouco, moty_cfop_desc)
VALUES ('01VEND', 'VEND', 'VENDA DE MERCADORIA', 1, 1, 1, 1, 1, 1, 1, 1, '5102', '6102',
        '7102', 'VENDA DE MERCADORIA')
ON CONFLICT DO NOTHING;
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_devo_compra, moty_gera_nota,
                           moty_inclusao_manual, moty_calc_icms, moty_cfop_code, moty_cfop_oust,
                           moty_cfop_desc)
VALUES ('01DEVO', 'DEVO', 'DEVOLUÇÃO DE COMPRA', 1, 1, 1, 1, '5202', '6202',
        'DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO')
ON CONFLICT DO NOTHING;

INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_serie, seri_filial)
VALUES ('1', 'NF-E SÉRIE 1', '55', '1', '001'), ('65', 'NFC-E SÉRIE 1', '65', '1', '001')
ON CONFLICT DO NOTHING;

-- The seller the documents name, and the customers' billing addresses, both asked by the
-- manual document before it saves.
INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES ('01001001', 'VENDEDOR INTERNO', 0)
ON CONFLICT DO NOTHING;
UPDATE Customer SET cust_bill_adrr = cust_adrr, cust_bill_numb = cust_numb,
  cust_bill_neib = cust_neib, cust_bill_city = cust_city, cust_bill_stat = cust_stat,
  cust_bill_zip = cust_zip, cust_bill_coun = cust_coun, cust_sell_fkey = '01001001',
  cust_sell2_fkey = '01001001'
WHERE cust_pkey IN ('01000010', '01000011');

-- The default consumer of the NFC-e with the store's own address, which the manual document asks.
UPDATE Customer SET cust_adrr = 'Rua das Flores', cust_numb = '100', cust_neib = 'Centro',
  cust_city = 'São Paulo', cust_stat = 'SP', cust_zip = '01001-000', cust_coun = 'BRASIL',
  cust_bill_adrr = 'Rua das Flores', cust_bill_numb = '100', cust_bill_neib = 'Centro',
  cust_bill_city = 'São Paulo', cust_bill_stat = 'SP', cust_bill_zip = '01001-000',
  cust_bill_coun = 'BRASIL'
WHERE cust_pkey = '01000000';

-- A customer type, which the customer register asks when a supplier becomes a customer.
INSERT INTO Customer_Type (cuty_pkey, cuty_desc) VALUES ('01REV', 'REVENDA') ON CONFLICT DO NOTHING;
