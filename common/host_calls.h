#pragma once

#include <string>

// Static calls into the host application's Java part. All return at once; the host answers
// later through the natives (login result, watched video).

// Looks up className.methodName()V and calls it; logs "call_java can not call function:%s" when
// the method is not there.
void call_java(const std::string& className, const std::string& methodName);
// The same with (I)V and the int.
void call_java_param_int(const std::string& className, const std::string& methodName, int value);

void xLogin();
void xPressBack();
// Legal page 1, 2 or 3.
void showPrivacy(int page);
void xGetBanner();
void xCloseBanner();
// Closes the banner first; the argument is not used.
void xGetInsert(int unused);
// Stores name in xAdBackName, then asks for a rewarded video; a watched one posts that name.
void xGetRedioAd(const std::string& name);
