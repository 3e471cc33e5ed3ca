/*
 * Answers a part of JNI inside the process, with C++ handlers in place of static Java methods. The
 * constructor fills a JNI function table with the functions of JniStandInCalls, which find their
 * way back to the object through the table. A call passes from FindClass and GetStaticMethodID,
 * which search methods_, to a CallStaticVoidMethod form, which gathers the arguments by signature
 * and runs the handler. Strings live in strings_ until DeleteLocalRef or reset() drops them.
 * Failed lookups set exceptionPending_, which stays set until it is cleared.
 */
#include "engine/jni/jni_stand_in.h"

#include <cstdarg>

#include "engine/base/log.h"
#include "engine/jni/jni_text.h"

namespace engine {
namespace {

// What Java's parameter list holds, one letter per parameter: Z B C S I J F D, L for objects.
std::string parameterKinds(const std::string& signature) {
    // For example, "(I[JLjava/lang/String;Z)V" gives "ILLZ": the array and the string are both
    // objects. A signature without "(" gives no parameters.
    std::string kinds;
    size_t i = signature.find('(');
    if (i == std::string::npos) {
        return kinds;
    }
    ++i;
    while (i < signature.size() && signature[i] != ')') {
        char c = signature[i];
        bool array = false;
        // Skips every dimension, so "[[I" counts as one parameter, and leaves c at the element
        // type.
        while (c == '[' && i + 1 < signature.size()) {
            array = true;
            c = signature[++i];
        }
        if (c == 'L') {
            const size_t end = signature.find(';', i);
            // Moves to the closing ";" so the letters of the class name aren't read as parameters.
            // Without one, i goes to the end and the loop stops.
            i = end == std::string::npos ? signature.size() : end;
        }
        kinds += array ? 'L' : c;
        ++i;
    }
    return kinds;
}

}  // namespace

// The function table's entries; they reach the stand-in through the table's first reserved slot.
struct JniStandInCalls {
    static JniStandIn& self(JNIEnv* env) {
        return *static_cast<JniStandIn*>(env->functions->reserved0);
    }

    static JniStandIn::JavaString* string(JNIEnv* env, jstring text) {
        JniStandIn& s = self(env);
        // The handle is looked up before it is used, so a null, deleted or foreign one ends in a
        // pending exception and a null result instead of a bad read.
        const auto it = s.strings_.find(text);
        if (it == s.strings_.end()) {
            s.exceptionPending_ = true;
            return nullptr;
        }
        return it->second.get();
    }

    static jstring addString(JNIEnv* env, std::u16string units) {
        auto entry = std::make_unique<JniStandIn::JavaString>();
        entry->units = std::move(units);
        // The handle is the address of the JavaString itself. It is taken before the move, and
        // stays valid when the map changes because the map holds a pointer to the string.
        const void* handle = entry.get();
        self(env).strings_[handle] = std::move(entry);
        return reinterpret_cast<jstring>(const_cast<void*>(handle));
    }

    static jint JNICALL getVersion(JNIEnv*) { return JNI_VERSION_1_6; }

    static jclass JNICALL findClass(JNIEnv* env, const char* name) {
        JniStandIn& s = self(env);
        if (name != nullptr) {
            for (const auto& m : s.methods_) {
                // A class exists as long as one of its methods has a handler; entries emptied by
                // unregisterStaticMethod() or reset() don't count.
                if (m.second->className == name && m.second->handler) {
                    // One stored name per class, so repeated lookups return the same handle.
                    // getStaticMethodID() reads the name back through it.
                    auto& interned = s.classes_[name];
                    if (!interned) {
                        interned = std::make_unique<std::string>(name);
                    }
                    return reinterpret_cast<jclass>(interned.get());
                }
            }
        }
        s.exceptionPending_ = true;  // NoClassDefFoundError
        return nullptr;
    }

    static jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass cls, const char* name,
                                               const char* sig) {
        JniStandIn& s = self(env);
        if (cls != nullptr && name != nullptr && sig != nullptr) {
            const std::string& className = *reinterpret_cast<const std::string*>(cls);
            const auto it = s.methods_.find(std::make_tuple(className, name, sig));
            if (it != s.methods_.end() && it->second->handler) {
                // The ID is the address of the Method. Unregistering empties the handler but keeps
                // the entry, so an ID the caller has stored still points to a live object.
                return reinterpret_cast<jmethodID>(it->second.get());
            }
        }
        s.exceptionPending_ = true;  // NoSuchMethodError
        return nullptr;
    }

    static void invoke(JNIEnv* env, jmethodID id, const std::vector<jvalue>& args) {
        const JniStandIn::Method& method = *reinterpret_cast<const JniStandIn::Method*>(id);
        // A copy, so that the handler may replace itself while it runs.
        const JniStandIn::StaticHandler handler = method.handler;
        // Reached when the handler was removed after the ID was handed out: the call is logged and
        // dropped, with no exception set.
        if (!handler) {
            log("JniStandIn: no handler for %s.%s%s", method.className.c_str(), method.name.c_str(),
                method.signature.c_str());
            return;
        }
        handler(env, args);
    }

    static void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass, jmethodID id, va_list va) {
        if (id == nullptr) {
            return;
        }
        // A va_list carries neither types nor a count, so both come from the signature. One
        // argument read with the wrong type would spoil those after it.
        const std::string kinds =
            parameterKinds(reinterpret_cast<const JniStandIn::Method*>(id)->signature);
        std::vector<jvalue> args(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            switch (kinds[i]) {
                case 'Z':
                    // Variadic arguments are promoted: types narrower than int arrive as int and
                    // float arrives as double. They must be read in the promoted type and then
                    // narrowed.
                    args[i].z = static_cast<jboolean>(va_arg(va, int));
                    break;
                case 'B':
                    args[i].b = static_cast<jbyte>(va_arg(va, int));
                    break;
                case 'C':
                    args[i].c = static_cast<jchar>(va_arg(va, int));
                    break;
                case 'S':
                    args[i].s = static_cast<jshort>(va_arg(va, int));
                    break;
                case 'I':
                    args[i].i = va_arg(va, jint);
                    break;
                case 'J':
                    args[i].j = va_arg(va, jlong);
                    break;
                case 'F':
                    args[i].f = static_cast<jfloat>(va_arg(va, double));
                    break;
                case 'D':
                    args[i].d = va_arg(va, double);
                    break;
                default:
                    // Strings, other objects and arrays arrive here, all as references.
                    args[i].l = va_arg(va, jobject);
                    break;
            }
        }
        invoke(env, id, args);
    }

    static void JNICALL callStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
        va_list va;
        va_start(va, id);
        // The V form does the reading, while va_start and va_end have to stay in this function.
        callStaticVoidMethodV(env, cls, id, va);
        va_end(va);
    }

    static void JNICALL callStaticVoidMethodA(JNIEnv* env, jclass, jmethodID id,
                                              const jvalue* values) {
        if (id == nullptr) {
            return;
        }
        // The caller's array has no length of its own, so the signature decides how many values
        // are read.
        const size_t count =
            parameterKinds(reinterpret_cast<const JniStandIn::Method*>(id)->signature).size();
        // The vector starts out zeroed, so with null values the handler still gets the full number
        // of arguments, each of them zero or null.
        std::vector<jvalue> args(count);
        for (size_t i = 0; i < count && values != nullptr; ++i) {
            args[i] = values[i];
        }
        invoke(env, id, args);
    }

    static jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
        // Its address serves as a non-null throwable. There is no Java object behind it.
        static int pendingThrowable;
        return self(env).exceptionPending_ ? reinterpret_cast<jthrowable>(&pendingThrowable)
                                           : nullptr;
    }
    static void JNICALL exceptionDescribe(JNIEnv* env) {
        if (self(env).exceptionPending_) {
            log("JniStandIn: a Java exception is pending");
        }
    }
    static void JNICALL exceptionClear(JNIEnv* env) { self(env).exceptionPending_ = false; }
    static jboolean JNICALL exceptionCheck(JNIEnv* env) {
        return self(env).exceptionPending_ ? JNI_TRUE : JNI_FALSE;
    }

    static void JNICALL deleteLocalRef(JNIEnv* env, jobject object) {
        // Frees the string, and with it any character pointers obtained from it. A class handle
        // isn't a key in this map, so deleting one changes nothing and it can still be used.
        self(env).strings_.erase(object);
    }

    static jstring JNICALL newString(JNIEnv* env, const jchar* units, jsize length) {
        if (units == nullptr || length < 0) {
            // Null units or a negative length give an empty string, whereas newStringUTF() answers
            // null with null.
            return addString(env, std::u16string());
        }
        return addString(env, std::u16string(units, units + length));
    }
    static jstring JNICALL newStringUTF(JNIEnv* env, const char* text) {
        if (text == nullptr) {
            return nullptr;
        }
        return addString(env, utf8ToUtf16(text));
    }
    static jsize JNICALL getStringLength(JNIEnv* env, jstring text) {
        const JniStandIn::JavaString* s = string(env, text);
        return s != nullptr ? static_cast<jsize>(s->units.size()) : 0;
    }
    static const jchar* JNICALL getStringChars(JNIEnv* env, jstring text, jboolean* isCopy) {
        const JniStandIn::JavaString* s = string(env, text);
        if (isCopy != nullptr) {
            *isCopy = JNI_FALSE;
        }
        // Points straight into the stored units, hence isCopy is false and the release function
        // has nothing to do. The pointer lasts until the string is deleted or reset() runs.
        return s != nullptr ? reinterpret_cast<const jchar*>(s->units.c_str()) : nullptr;
    }
    static void JNICALL releaseStringChars(JNIEnv*, jstring, const jchar*) {}
    static const char* JNICALL getStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
        JniStandIn::JavaString* s = string(env, text);
        if (isCopy != nullptr) {
            *isCopy = JNI_FALSE;
        }
        if (s == nullptr) {
            return nullptr;
        }
        // Kept in the string object so that the returned pointer outlives this call. Another call
        // for the same string writes this buffer again.
        s->modifiedUtf8 = utf16ToModifiedUtf8(s->units);
        return s->modifiedUtf8.c_str();
    }
    static void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {}
    static jsize JNICALL getStringUTFLength(JNIEnv* env, jstring text) {
        const JniStandIn::JavaString* s = string(env, text);
        // Counts bytes without the terminator, unlike getStringLength(), which counts UTF-16
        // units.
        return s != nullptr ? static_cast<jsize>(utf16ToModifiedUtf8(s->units).size()) : 0;
    }
    static bool inRange(JNIEnv* env, const JniStandIn::JavaString* s, jsize start, jsize length) {
        if (s == nullptr) {
            // string() has already set the pending exception for an unknown handle.
            return false;
        }
        // Negative values are ruled out first, and the sum is made in size_t, where two jsize
        // values can't overflow. With 5 units, start 3 and length 2 pass, but length 3 gives 6 and
        // fails; start 5 with length 0 is valid.
        if (start < 0 || length < 0 || static_cast<size_t>(start) + length > s->units.size()) {
            self(env).exceptionPending_ = true;  // StringIndexOutOfBoundsException
            return false;
        }
        return true;
    }
    static void JNICALL getStringRegion(JNIEnv* env, jstring text, jsize start, jsize length,
                                        jchar* out) {
        const JniStandIn::JavaString* s = string(env, text);
        if (!inRange(env, s, start, length) || out == nullptr) {
            return;
        }
        for (jsize i = 0; i < length; ++i) {
            out[i] = s->units[static_cast<size_t>(start + i)];
        }
    }
    static void JNICALL getStringUTFRegion(JNIEnv* env, jstring text, jsize start, jsize length,
                                           char* out) {
        const JniStandIn::JavaString* s = string(env, text);
        if (!inRange(env, s, start, length) || out == nullptr) {
            return;
        }
        // start and length count UTF-16 units, but out receives bytes. The caller's buffer needs
        // room for up to three bytes per unit plus the terminator.
        const std::string bytes = utf16ToModifiedUtf8(s->units.substr(start, length));
        bytes.copy(out, bytes.size());
        // std::string::copy() writes no terminator.
        out[bytes.size()] = '\0';
    }
};

JniStandIn& JniStandIn::getInstance() {
    // Built on first use; C++ guarantees that threads arriving together get one fully constructed
    // object.
    static JniStandIn instance;
    return instance;
}

JniStandIn::JniStandIn() {
    // Ties the table to this object's address. To serve another JNI function, add it to
    // JniStandInCalls and set its entry here.
    functions_.reserved0 = this;
    functions_.GetVersion = &JniStandInCalls::getVersion;
    functions_.FindClass = &JniStandInCalls::findClass;
    functions_.GetStaticMethodID = &JniStandInCalls::getStaticMethodID;
    functions_.CallStaticVoidMethod = &JniStandInCalls::callStaticVoidMethod;
    functions_.CallStaticVoidMethodV = &JniStandInCalls::callStaticVoidMethodV;
    functions_.CallStaticVoidMethodA = &JniStandInCalls::callStaticVoidMethodA;
    functions_.ExceptionOccurred = &JniStandInCalls::exceptionOccurred;
    functions_.ExceptionDescribe = &JniStandInCalls::exceptionDescribe;
    functions_.ExceptionClear = &JniStandInCalls::exceptionClear;
    functions_.ExceptionCheck = &JniStandInCalls::exceptionCheck;
    functions_.DeleteLocalRef = &JniStandInCalls::deleteLocalRef;
    functions_.NewString = &JniStandInCalls::newString;
    functions_.NewStringUTF = &JniStandInCalls::newStringUTF;
    functions_.GetStringLength = &JniStandInCalls::getStringLength;
    functions_.GetStringChars = &JniStandInCalls::getStringChars;
    functions_.ReleaseStringChars = &JniStandInCalls::releaseStringChars;
    functions_.GetStringUTFChars = &JniStandInCalls::getStringUTFChars;
    functions_.ReleaseStringUTFChars = &JniStandInCalls::releaseStringUTFChars;
    functions_.GetStringUTFLength = &JniStandInCalls::getStringUTFLength;
    functions_.GetStringRegion = &JniStandInCalls::getStringRegion;
    functions_.GetStringUTFRegion = &JniStandInCalls::getStringUTFRegion;
    env_.functions = &functions_;
}

void JniStandIn::registerStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, StaticHandler handler) {
    // Creates an empty slot for a new key. Registering the same method again replaces just the
    // handler, so IDs already handed out lead to the new one.
    auto& method = methods_[std::make_tuple(className, methodName, signature)];
    if (!method) {
        method = std::make_unique<Method>();
        method->className = className;
        method->name = methodName;
        method->signature = signature;
    }
    method->handler = std::move(handler);
}

void JniStandIn::unregisterStaticMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature) {
    const auto it = methods_.find(std::make_tuple(className, methodName, signature));
    if (it != methods_.end()) {
        // The entry stays in the map, as callers may still hold its address as a method ID.
        it->second->handler = nullptr;
    }
}

void JniStandIn::reset() {
    for (auto& m : methods_) {
        // Methods and class names stay allocated, so stored class handles and method IDs remain
        // valid pointers and work again after a new registration. String handles don't survive:
        // strings_ is emptied below.
        m.second->handler = nullptr;
    }
    strings_.clear();
    exceptionPending_ = false;
}

}  // namespace engine
