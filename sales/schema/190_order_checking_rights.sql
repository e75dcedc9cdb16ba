-- The directives of the order checking screen, asked under its form name (and the dispatch
-- one under its menu too), so an administrator can give them; each directive stays one row.
UPDATE VOQ_Function_Security
SET fuse_form_name = 'frmSell_Order_Conf',
    fuse_menu = CASE WHEN fuse_function_name = 'ALTERAR DESPACHO' THEN 'mnuSellPedvenConf'
                     ELSE fuse_menu END
WHERE fuse_function_name IN ('LIBERAR PEDIDO', 'CANCELAR LIBERACAO PEDIDO', 'OBS NOTA FISCAL',
                             'OBS INTERNA PEDIDO', 'ALTERAR DESPACHO')
  AND fuse_form_name IS NULL;
