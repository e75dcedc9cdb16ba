-- The directive that lets a user see, on the payable form, the payee's bank account and the
-- bar code of an electronic payment. Key derived from the name, as the other directives' are.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name)::uuid::text), name, 'frmAccount_ToPay',
       'Visualizar a conta bancária do favorecido e o código de barras do SISPAG'
FROM (VALUES ('VISUALIZAR DADOS BANCARIOS SISPAG')) AS directive (name)
ON CONFLICT (fuse_pkey) DO UPDATE SET fuse_form_name = EXCLUDED.fuse_form_name;
