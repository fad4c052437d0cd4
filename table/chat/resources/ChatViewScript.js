function chatViewMessagesParent() {
    return document.body.getElementsByClassName( "chatMessagesContainer" )[ 0 ];
}

function chatViewCurrentScrollPos() {
    return chatViewMessagesParent().scrollTop;
}

function chatViewMaxScrollPos() {
    var parent = chatViewMessagesParent();
    return parent.scrollHeight - parent.clientHeight;
}

function isChatViewScrolledAtBottom() {
    return chatViewCurrentScrollPos() + 10 >= chatViewMaxScrollPos();
}

function scrollChatViewToPosition( position ) {
    chatViewMessagesParent().scrollTo( 0, position );
    return chatViewCurrentScrollPos();
}

function scrollChatViewToBottom() {
    var maxPos = chatViewMaxScrollPos();
    if ( maxPos >= 0 )
        return scrollChatViewToPosition( maxPos + 100 );
    return maxPos;
}

function addChatMessageItem( messageHtml, useOddBgColor, manageScrolling ) {
    var atBottom = false;
    if ( manageScrolling )
        atBottom = isChatViewScrolledAtBottom();
    var parent = chatViewMessagesParent();
    var item = document.createElement( "div" );
    item.className = useOddBgColor ? "chatMessageItemOdd" : "chatMessageItemEven";
    item.innerHTML = messageHtml + "<br>";
    parent.appendChild( item );
    if ( manageScrolling && atBottom )
        scrollChatViewToBottom();
    return parent.childElementCount;
}

function clearChatView() {
    chatViewMessagesParent().innerHTML = "";
}

function appendChatViewSelection( node, text ) {
    if ( node.hasChildNodes() ) {
        var children = node.childNodes;
        for ( var i = 0; i < children.length; ++i )
            text = appendChatViewSelection( children[ i ], text );
        return text;
    }
    if ( node.nodeType === Node.ELEMENT_NODE && node.tagName.toLowerCase() === "img" )
        text += node.alt;
    else if ( node.nodeType === Node.ELEMENT_NODE && node.tagName.toLowerCase() === "br" )
        text += "\n";
    else if ( node.textContent )
        text += node.textContent;
    return text;
}

function getChatViewSelection() {
    var text = "";
    var selection = window.getSelection();
    for ( var i = 0; i < selection.rangeCount; ++i )
        text = appendChatViewSelection( selection.getRangeAt( i ).cloneContents(), text );
    return text;
}

function selectAllChatViewText() {
    var range = document.createRange();
    range.selectNodeContents( chatViewMessagesParent() );
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange( range );
}
